#pragma once

#include <QString>

// Where the word look-up window finds the dictionary service: a DICT protocol server.
struct DictServer
{
    QString host = "127.0.0.1";
    quint16 port = 2628;
    // How long one step (connecting, or one command's reply) may take.
    int timeoutMs = 5000;
};
