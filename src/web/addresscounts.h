#pragma once

#include <atomic>
#include <cstddef>

struct sockaddr;

// Connections open from each client address, counted across every process that serves the
// same socket: the counts live in memory mapped before the workers start, and the workers
// share it. Addresses are hashed into many buckets; two addresses in one bucket share a
// count, which at worst refuses a little early, never late.
class AddressCounts
{
public:
    // limit: connections an address may hold at once; 0 counts nothing.
    explicit AddressCounts(int limit);
    ~AddressCounts();
    AddressCounts(const AddressCounts &) = delete;
    AddressCounts &operator=(const AddressCounts &) = delete;

    // Counts a new connection from the address; false, counting nothing, when the address
    // already holds its limit.
    bool open(const sockaddr *address);
    // Counts one of the address's connections as closed.
    void close(const sockaddr *address);

private:
    static constexpr std::size_t Buckets = 1 << 16;
    std::atomic<int> &bucket(const sockaddr *address);

    const int m_limit;
    std::atomic<int> *m_counts = nullptr;
};
