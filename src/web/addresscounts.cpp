/*
 * Limits how many opens per network address are held at once, across processes, with a table of
 * atomic counters picked by hashing the address.
 */
#include "web/addresscounts.h"

#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <cstdint>
#include <new>

static_assert(std::atomic<int>::is_always_lock_free, "the counts are shared between processes");

AddressCounts::AddressCounts(int limit)
    : m_limit(limit)
{
    if (m_limit <= 0)
        return;
    // Shared, so processes forked later count in the same memory, not in private copies.
    void *memory = ::mmap(nullptr,
                          Buckets * sizeof(std::atomic<int>),
                          PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS,
                          -1,
                          0);
    if (memory != MAP_FAILED)
        m_counts = new (memory) std::atomic<int>[Buckets] {
        };
}

AddressCounts::~AddressCounts()
{
    if (m_counts)
        ::munmap(m_counts, Buckets * sizeof(std::atomic<int>));
}

std::atomic<int> &AddressCounts::bucket(const sockaddr *address)
{
    // FNV-1a over the address's bytes, without its port.
    const unsigned char *bytes = nullptr;
    std::size_t size = 0;
    if (address->sa_family == AF_INET6) {
        bytes = reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr.s6_addr;
        size = 16;
    } else if (address->sa_family == AF_INET) {
        bytes = reinterpret_cast<const unsigned char *>(
                &reinterpret_cast<const sockaddr_in *>(address)->sin_addr);
        size = 4;
    }
    // Addresses in one bucket share its limit; families other than IPv4 and IPv6 all land in the
    // same one.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return m_counts[hash % Buckets];
}

bool AddressCounts::open(const sockaddr *address)
{
    if (!m_counts || !address)
        return true;
    std::atomic<int> &count = bucket(address);
    // fetch_add gives the count before: with limit 2, the third open sees 2 and takes its own
    // back.
    if (count.fetch_add(1) >= m_limit) {
        count.fetch_sub(1);
        return false;
    }
    return true;
}

// Only for an open that returned true: a refused one has already taken its count back.
void AddressCounts::close(const sockaddr *address)
{
    if (m_counts && address)
        bucket(address).fetch_sub(1);
}
