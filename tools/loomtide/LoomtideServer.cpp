/*
 * Serves one game at a time over TCP on the loopback address and exchanges framed packets with it.
 * Listen must succeed first, because Poll waits on the listening socket. Poll then either accepts
 * a new game or reads from the linked one. Bytes read go into mIncoming, and each complete packet
 * goes to Handle, which answers identify requests, records the game's name and passes count
 * reports to onSample. Drop closes the link and clears the buffered bytes. Status lines go through
 * Say to onMessage, and mClient is -1 whenever no game is linked.
 */
#include "LoomtideServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoomtideServer::~LoomtideServer()
{
    if (mClient >= 0)
        close(mClient);
    if (mListener >= 0)
        close(mListener);
}

bool LoomtideServer::Listen(uint16_t port, std::string &error)
{
    mListener = socket(AF_INET, SOCK_STREAM, 0);
    if (mListener < 0)
    {
        error = std::string("cannot create a socket: ") + std::strerror(errno);
        return false;
    }
    // A restart right after a run must not wait for the old connection's TIME_WAIT;
    // a port another program listens on stays busy regardless.
    const int yes = 1;
    setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(mListener, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0 || listen(mListener, 4) < 0)
    {
        // errno is saved before close, which may overwrite it.
        const int code = errno;
        error = "cannot listen on 127.0.0.1 port " + std::to_string(port) + ": ";
        error += code == EADDRINUSE ? "the port is busy (is another Loomtide running?)" : std::strerror(code);
        close(mListener);
        mListener = -1;
        return false;
    }
    socklen_t size = sizeof address;
    getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &size);
    mPort = ntohs(address.sin_port);
    // Non-blocking, so an accept after a stale readiness report returns at once instead of
    // stalling Poll.
    fcntl(mListener, F_SETFL, fcntl(mListener, F_GETFL, 0) | O_NONBLOCK);
    return true;
}

void LoomtideServer::Say(const std::string &text)
{
    if (onMessage)
        onMessage(text);
}

// Waits on the listener and, while a game is linked, on the game's socket; a timeout or poll error
// just returns. count is fixed before AcceptGame runs, so a game accepted in this call is first
// read on the next Poll. Any event on the game's socket, including a hang-up, goes to ReadGame.
void LoomtideServer::Poll(int timeoutMs, double now)
{
    pollfd waits[2] = {{mListener, POLLIN, 0}, {mClient, POLLIN, 0}};
    const nfds_t count = mClient >= 0 ? 2 : 1;
    if (poll(waits, count, timeoutMs) <= 0)
        return;
    if (waits[0].revents & POLLIN)
        AcceptGame();
    if (count == 2 && waits[1].revents)
        ReadGame(now);
}

// A second connection is accepted only to be closed at once, so it is turned away instead of
// waiting in the backlog. A new game gets fresh per-link state and then an identify request.
void LoomtideServer::AcceptGame()
{
    const int client = accept(mListener, nullptr, nullptr);
    if (client < 0)
        return;
    if (mClient >= 0)
    {
        close(client);
        Say("A second game tried to link up; one game at a time, so it was turned away.");
        return;
    }
    mClient = client;
    fcntl(mClient, F_SETFL, fcntl(mClient, F_GETFL, 0) | O_NONBLOCK);
    mIncoming.Clear();
    mPeerName.clear();
    mReports = 0;
    mCount = 0;
    Say("A game linked up.");
    Send(NetPacket::Build(NetPacket::kIdentifyRequest, NetPacket::kHandshakeText));
}

// Reads at most 4096 bytes, then hands every complete packet to Handle. A return of 0 is an
// orderly close, and EAGAIN, EWOULDBLOCK or EINTR wait for the next Poll. The loop re-checks
// mClient because a close packet makes Handle drop the link.
void LoomtideServer::ReadGame(double now)
{
    uint8_t buffer[4096];
    const ssize_t got = recv(mClient, buffer, sizeof buffer, 0);
    if (got == 0)
    {
        Drop("The game closed the link.");
        return;
    }
    if (got < 0)
    {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            Drop(std::string("Lost the game: ") + std::strerror(errno) + ".");
        return;
    }
    mIncoming.Feed(buffer, static_cast<size_t>(got));
    NetPacket::Packet packet;
    std::string error;
    while (mClient >= 0)
    {
        const PacketStream::Result result = mIncoming.Next(packet, error);
        if (result == PacketStream::Result::NeedMore)
            return;
        if (result == PacketStream::Result::Malformed)
        {
            Drop("The game sent a malformed packet (" + error + "); closing the link.");
            return;
        }
        Handle(packet, now);
    }
}

void LoomtideServer::Handle(const NetPacket::Packet &packet, double now)
{
    switch (packet.type)
    {
    case NetPacket::kClose:
        Drop("The game closed the link.");
        break;
    case NetPacket::kIdentifyRequest:
        Send(NetPacket::Build(NetPacket::kIdentify, kName));
        break;
    case NetPacket::kIdentify:
        mPeerName = NetPacket::Printable(packet.Text());
        Say("The game identified itself as " + mPeerName + ".");
        break;
    case NetPacket::kEnemyCount:
    {
        std::string label;
        int32_t count = 0;
        // A bad count report is only reported and skipped, unlike a malformed packet, which drops
        // the link.
        if (!NetPacket::ReadCountReport(packet.payload, label, count))
        {
            Say("Ignored a count report of " + std::to_string(packet.payload.size()) + " bytes (36 expected).");
            break;
        }
        mCount = count;
        // Numbers accepted reports since the game linked up; AcceptGame resets it, so the first
        // sample carries 1.
        mReports++;
        if (onSample)
            onSample(Sample{mReports, now, count});
        break;
    }
    default:
        Say("Ignored a packet of unknown type " + std::to_string(packet.type) + " (" + std::to_string(packet.length) +
            " bytes).");
        break;
    }
}

// Sends the whole packet or drops the link. MSG_NOSIGNAL makes a write to a closed peer fail with
// an error instead of raising SIGPIPE. When the buffer is full, it waits up to 100 ms for room
// before giving up.
void LoomtideServer::Send(const std::vector<uint8_t> &packet)
{
    if (mClient < 0 || packet.empty())
        return;
    size_t done = 0;
    while (done < packet.size())
    {
        const ssize_t sent = send(mClient, packet.data() + done, packet.size() - done, MSG_NOSIGNAL);
        if (sent > 0)
        {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            // A few bytes that do not fit mean the game has stopped reading: wait
            // briefly rather than cut a packet in two.
            pollfd wait{mClient, POLLOUT, 0};
            if (poll(&wait, 1, 100) > 0)
                continue;
        }
        Drop(std::string("Lost the game while sending: ") + std::strerror(errno) + ".");
        return;
    }
}

// Clears any partial packet so the next game starts from an empty stream, and always passes the
// reason to Say.
void LoomtideServer::Drop(const std::string &why)
{
    if (mClient >= 0)
        close(mClient);
    mClient = -1;
    mIncoming.Clear();
    Say(why);
}

// Send may already have dropped the link on a failed write, so mClient is checked again before
// closing.
void LoomtideServer::Shutdown()
{
    if (mClient < 0)
        return;
    Send(NetPacket::Build(NetPacket::kClose, nullptr, 0));
    if (mClient >= 0)
    {
        close(mClient);
        mClient = -1;
    }
}
