#pragma once

#include <QStringList>

// What the server allows a client, and whom it serves: read from the command line, the
// environment or the configuration file, and handed to the server as one record.
struct WebLimits
{
    // Connections open at once, and from one client address; 0 from one address is no
    // limit of its own (behind a proxy every client has the proxy's address). A silent
    // connection costs a descriptor and a few kilobytes, so the first limit is high: when
    // it is reached, new clients wait in the system's queue until a place is free.
    int Connections = 8000;
    int ConnectionsPerAddress = 128;
    // Seconds a connection may stay silent, and the most a request may take from its first
    // byte (or the end of the one before on the same connection) to the last of its reply.
    int IdleSeconds = 5;
    int RequestSeconds = 15;
    // A request's headers: how many, and how many bytes with its request line.
    int HeaderCount = 64;
    int HeaderBytes = 16 * 1024;
    // Host names the page is served under, besides addresses and loopback names; `*` lets
    // every name in (for a proxy that checks them itself).
    QStringList Hosts;
    // Threads that take the connections; drawing has threads of its own.
    int NetworkThreads = 2;
    // Processes that serve the one address side by side, each drawing on its own share of
    // the cores with fonts of its own; 0 chooses from the cores.
    int Workers = 0;
};
