#pragma once

#include <QString>

// Where the word look-up window finds the dictionary service: a DICT protocol server.
struct DictServer
{
    QString host = "127.0.0.1";
    quint16 port = 2628;
    // How long the server may keep silent: while the connection is made, or within a reply.
    int timeoutMs = 5000;
};
