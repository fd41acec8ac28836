// The network link over real loopback sockets: a test peer plays the companion
// tool and the game's NetworkManager is driven tick by tick.
#include "core/GlobalState.h"
#include "core/Switches.h"
#include "entities/EntityTestSupport.h"
#include "platform/NetworkManager.h"
#include "platform/PacketStream.h"
#include "platform/TindleSocket.h"
#include "support/TestGlobals.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testing::HasSubstr;
using testing::Not;

namespace
{
// Each int is narrowed to uint8_t, so values wrap modulo 256; this lets the tests mix character
// literals and raw byte values in one list.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Builds a bare six-byte header: the length in four little-endian bytes, then the type in two. The
// length counts the header too, so Header(14, 3) gives 14,0,0,0,3,0 and is followed by an 8-byte
// body.
std::vector<uint8_t> Header(int32_t length, uint16_t type)
{
    // Going through uint32_t makes the shifts well defined for negative lengths: -40 becomes
    // 0xFFFFFFD8 and is sent as D8 FF FF FF.
    const auto bits = static_cast<uint32_t>(length);
    return Bytes({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24), type & 0xFF, type >> 8});
}

// a is taken by value, so the caller's vectors are left unchanged and the appended copy is
// returned.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The companion's side: a loopback listener on a port the system picked.
class TestPeer
{
  public:
    TestPeer()
    {
        // The listener is blocking, so Accept polls before it calls accept.
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        // Value-initialisation leaves sin_port at zero, which asks bind for any free port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Binding to INADDR_LOOPBACK keeps the listener reachable only from this machine.
        EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(listen(mListener, 4), 0);
        socklen_t size = sizeof address;
        // getsockname reads back the port the system chose; ntohs on the next line turns it from
        // network byte order.
        getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &size);
        mPort = ntohs(address.sin_port);
    }
    ~TestPeer()
    {
        // The accepted connection is closed before the listener, and CloseClient skips it when
        // there is none.
        CloseClient();
        close(mListener);
    }
    uint16_t Port() const { return mPort; }

    bool Accept(int timeoutMs)
    {
        // poll waits at most timeoutMs, so Accept never blocks past the timeout; a timeout or a
        // poll error returns false without calling accept.
        pollfd wait{mListener, POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) <= 0)
            return false;
        mClient = accept(mListener, nullptr, nullptr);
        return mClient >= 0;
    }
    void Send(const std::vector<uint8_t> &bytes)
    {
        // MSG_NOSIGNAL turns a send into a closed connection into an error return instead of
        // SIGPIPE. The ASSERT requires the whole buffer to go out in one call, and on failure it
        // returns only from Send.
        ASSERT_EQ(send(mClient, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void CloseClient()
    {
        // Resetting to -1 makes repeated calls and the later destructor call harmless.
        if (mClient >= 0)
            close(mClient);
        mClient = -1;
    }
    // Every whole packet that has arrived, without waiting.
    std::vector<NetPacket::Packet> Drain()
    {
        std::vector<NetPacket::Packet> packets;
        uint8_t buffer[4096];
        for (;;)
        {
            // MSG_DONTWAIT makes recv return -1 at once when nothing is pending, and 0 means the
            // game closed its end; either ends the reading loop.
            const ssize_t got = recv(mClient, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0)
                break;
            // Bytes stay in mStream between Drain calls, so a packet split across two drains is
            // completed on the later one.
            mStream.Feed(buffer, static_cast<size_t>(got));
        }
        NetPacket::Packet packet;
        std::string error;
        // Next stops on NeedMore as well as Malformed; only Malformed fills error, which the check
        // below then reports as a failure.
        while (mStream.Next(packet, error) == PacketStream::Result::Packet)
            packets.push_back(packet);
        EXPECT_EQ(error, "");
        return packets;
    }

  private:
    int mListener = -1;
    int mClient = -1;
    uint16_t mPort = 0;
    PacketStream mStream;
};

// A port nobody listens on: one the system handed out and took back.
uint16_t UnusedPort()
{
    // The probe is destroyed on return, which closes its listener and leaves the port with nobody
    // accepting on it.
    TestPeer probe;
    return probe.Port();
}

// Ticks until done() holds; each tick leaves loopback a moment to deliver.
bool TickUntil(NetworkManager &network, const std::function<bool()> &done, int maxTicks = 200)
{
    for (int i = 0; i < maxTicks; i++)
    {
        // done() is checked right after each Update, so it sees that tick's effects; the default
        // of 200 ticks sleeps about 400 ms in all before giving up.
        network.Update();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Asks for the link and lets its connect complete.
bool Link(NetworkManager &network, TestPeer &peer)
{
    network.RequestConnect();
    // One Update after the request starts the connect, so Accept finds a pending connection on the
    // listener.
    network.Update();
    if (!peer.Accept(2000))
        return false;
    return TickUntil(network,
                     [&]
                     {
                         // The link may be null, for instance if the connect failed; that keeps
                         // the wait going until it runs out.
                         TindleSocket *link = network.GetLink(NetworkManager::kLoomtideLink);
                         return link && !link->IsConnecting();
                     });
}

// The link still answers an identification request.
bool Answers(NetworkManager &network, TestPeer &peer)
{
    peer.Send(NetPacket::Build(NetPacket::kIdentifyRequest, NetPacket::kHandshakeText));
    bool answered = false;
    TickUntil(network,
              [&]
              {
                  // Drain can also return other packets, such as repeated identification requests,
                  // so every packet is checked and answered stays true once set.
                  for (const NetPacket::Packet &p : peer.Drain())
                      answered |= p.type == NetPacket::kIdentify && p.Text() == "Zarvoxel-X";
                  return answered;
              });
    return answered;
}

class NetworkLink : public testing::Test
{
  protected:
    // peer is declared before network, so it is built first and peer.Port() is valid here; network
    // is also destroyed before peer.
    NetworkLink() : network(peer.Port()) {}

    // This member hides the free function ::Link, so the fixture calls the free helpers with
    // explicit :: qualification.
    TindleSocket *Link() { return network.GetLink(NetworkManager::kLoomtideLink); }
    bool TickUntil(const std::function<bool()> &done, int maxTicks = 200)
    {
        return ::TickUntil(network, done, maxTicks);
    }
    bool Answers() { return ::Answers(network, peer); }

    // Connects and lets the game ask for identification once.
    void Connect()
    {
        ASSERT_TRUE(::Link(network, peer));
        // Drain consumes the game's first identification request, so later Drain calls in a test
        // see only what came after it.
        ASSERT_TRUE(TickUntil([&] { return !peer.Drain().empty(); }));
    }

    TestPeer peer;
    NetworkManager network;
};
} // namespace

TEST(PacketFraming, CutsWholePacketsOutOfAnyReadPattern)
{
    const std::vector<uint8_t> a = NetPacket::Build(3, "Loomtide");
    // With no payload this is a header-only packet of length 6, which makes both 20 bytes long.
    const std::vector<uint8_t> b = NetPacket::Build(1, nullptr, 0);
    const std::vector<uint8_t> both = Join(a, b);
    EXPECT_EQ(a, Join(Header(14, 3), Bytes({'L', 'o', 'o', 'm', 't', 'i', 'd', 'e'})));
    // Whole, byte by byte, and split at every point: always the same two packets.
    for (size_t cut = 0; cut <= both.size(); cut++)
    {
        PacketStream stream;
        std::vector<NetPacket::Packet> got;
        NetPacket::Packet packet;
        std::string error;
        stream.Feed(both.data(), cut);
        while (stream.Next(packet, error) == PacketStream::Result::Packet)
            got.push_back(packet);
        stream.Feed(both.data() + cut, both.size() - cut);
        while (stream.Next(packet, error) == PacketStream::Result::Packet)
            got.push_back(packet);
        ASSERT_EQ(got.size(), 2u) << "cut at " << cut;
        EXPECT_EQ(got[0].type, 3);
        EXPECT_EQ(got[0].length, 14);
        EXPECT_EQ(got[0].Text(), "Loomtide");
        EXPECT_EQ(got[1].type, 1);
        EXPECT_TRUE(got[1].payload.empty());
        // Nothing may be left buffered once both packets have been cut out.
        EXPECT_EQ(stream.Buffered(), 0u);
    }
    // A 259-byte payload would make a 265-byte packet, one past the largest length that Next
    // accepts, so Build returns an empty vector.
    EXPECT_TRUE(NetPacket::Build(3, std::string(259, 'x')).empty()) << "the other side would refuse it";
    // 258 bytes of payload plus the 6-byte header gives 264, the largest accepted length.
    EXPECT_EQ(NetPacket::Build(3, std::string(258, 'x')).size(), 264u);
}

TEST(PacketFraming, RefusesLengthsOutsideTheHeaderAndTheReadBuffer)
{
    const struct
    {
        int32_t length;
        bool malformed;
    } cases[] = {{-1, true}, {INT32_MIN, true}, {0, true},   {4, true},        {5, true},
                 {6, false}, {264, false},      {265, true}, {INT32_MAX, true}};
    for (const auto &c : cases)
    {
        PacketStream stream;
        std::vector<uint8_t> bytes = Header(c.length, 9);
        // Padding to 300 bytes puts the whole body of every accepted length on hand, so the result
        // depends on the header alone.
        bytes.resize(300, 'a');
        stream.Feed(bytes.data(), bytes.size());
        NetPacket::Packet packet;
        std::string error;
        const PacketStream::Result result = stream.Next(packet, error);
        if (!c.malformed)
        {
            EXPECT_EQ(result, PacketStream::Result::Packet) << c.length;
            // The payload is the length minus the header: 264 gives 258 bytes and 6 gives none.
            EXPECT_EQ(packet.payload.size(), static_cast<size_t>(c.length) - 6);
            continue;
        }
        EXPECT_EQ(result, PacketStream::Result::Malformed) << c.length;
        // The error text has to name the offending length in decimal, for example "-1" or
        // "2147483647".
        EXPECT_THAT(error, HasSubstr(std::to_string(c.length)));
        // Nothing after a bad header can be trusted, even a good packet.
        const std::vector<uint8_t> good = NetPacket::Build(2, "x");
        stream.Feed(good.data(), good.size());
        EXPECT_EQ(stream.Next(packet, error), PacketStream::Result::Malformed);
    }
    // A header whose length is not all there yet waits for the rest.
    PacketStream stream;
    // A length of 20 needs 14 body bytes and only 2 are present, so Next reports NeedMore rather
    // than Malformed.
    const std::vector<uint8_t> partial = Join(Header(20, 3), Bytes({'a', 'b'}));
    stream.Feed(partial.data(), partial.size());
    NetPacket::Packet packet;
    std::string error;
    EXPECT_EQ(stream.Next(packet, error), PacketStream::Result::NeedMore);
}

TEST(PacketFraming, CountReportsMatchTheEntityManagersAndRefuseOddShapes)
{
    for (int32_t count : {0, 3, -2, INT32_MAX})
    {
        // The entity manager's report has to match the generic count report byte for byte,
        // including for zero, negative and INT32_MAX counts.
        const std::vector<uint8_t> payload = EntityManager::BuildEnemyReport(count);
        EXPECT_EQ(payload, NetPacket::BuildCountReport("Enemies", count));
        std::string label;
        // Starting at -99 catches a reader that reports success without writing the count.
        int32_t read = -99;
        ASSERT_TRUE(NetPacket::ReadCountReport(payload, label, read));
        EXPECT_EQ(label, "Enemies");
        EXPECT_EQ(read, count);
    }
    std::string label;
    int32_t count = 0;
    // 36 bytes with no zero byte fail because the label is unterminated; the next two checks show
    // 35 and 37 zero bytes are refused too.
    std::vector<uint8_t> unterminated(36, 'E');
    EXPECT_FALSE(NetPacket::ReadCountReport(unterminated, label, count));
    EXPECT_FALSE(NetPacket::ReadCountReport(std::vector<uint8_t>(35, 0), label, count));
    EXPECT_FALSE(NetPacket::ReadCountReport(std::vector<uint8_t>(37, 0), label, count));
    // The explicit length of 8 keeps the ESC, newline and 0x80 bytes in the string; each of them
    // becomes '?', while "[2J" and the letters pass through.
    EXPECT_EQ(NetPacket::Printable(std::string("a\x1b[2Jb\n\x80", 8)), "a?[2Jb??");
}

TEST(NetworkLinkPort, SwitchChoosesThePortAndRefusesNonsense)
{
    const struct
    {
        const char *value;
        uint16_t port;
    } cases[] = {{"7000", 7000}, {"65535", 65535}, {"0", 6012}, {"65536", 6012},
                 {"-5", 6012},   {"12x", 6012},    {"", 6012},  {"99999999999999999999", 6012}};
    for (const auto &c : cases)
    {
        // Resetting to 6012 before each case means a refused value shows up as the port left at
        // 6012.
        Global().iLoomtidePort = 6012;
        // Separate char arrays are needed because argv takes mutable char pointers, and
        // value.data() gives one for the value.
        char program[] = "zarvoxel", name[] = "-loomtideport";
        std::string value = c.value;
        char *argv[] = {program, name, value.data()};
        const std::string err = CaptureStderrOf([&] { ParseSwitches(3, argv); });
        EXPECT_EQ(Global().iLoomtidePort, c.port) << c.value;
        // The warning must appear exactly for the cases that leave 6012: zero, out of range,
        // negative, trailing junk, empty and overflowing values.
        EXPECT_EQ(err.find("Ignoring -loomtideport") != std::string::npos, c.port == 6012) << c.value << err;
    }
    // Restores the port for the tests that run after this one.
    Global().iLoomtidePort = 6012;
}

TEST_F(NetworkLink, WithNothingListeningTheLinkFailsAndGoesAway)
{
    // A manager of its own aims at a port with no listener; the fixture's peer is never used here.
    NetworkManager lonely(UnusedPort());
    lonely.RequestConnect();
    std::string err = CaptureStderrOf(
        [&]
        {
            // The first Update always runs; the loop then goes on only while a link remains, for
            // at most 50 ticks.
            for (int i = 0; i < 50 && (i == 0 || lonely.GetLinkCount() > 0); i++)
                lonely.Update();
        });
    EXPECT_EQ(lonely.GetLinkCount(), 0);
    EXPECT_THAT(err, HasSubstr("TindleSocket:  Error when connecting.\n"));
    EXPECT_THAT(err, Not(HasSubstr("Client connected to server!")));
    // A new request makes a fresh attempt.
    lonely.RequestConnect();
    err = CaptureStderrOf([&] { lonely.Update(); });
    // The fresh attempt may fail within this one Update or still be pending, so the check only
    // requires that the link is gone exactly when the error was logged.
    EXPECT_EQ(lonely.GetLinkCount() == 0, err.find("Error when connecting") != std::string::npos);
}

TEST_F(NetworkLink, HandshakeRunsBothWays)
{
    network.RequestConnect();
    std::string err = CaptureStderrOf([&] { network.Update(); });
    ASSERT_TRUE(peer.Accept(2000));
    // The capture is appended to the output of the first Update, so the two messages can be
    // matched in order below.
    err += CaptureStderrOf([&] { TickUntil([&] { return !Link()->IsConnecting(); }); });
    EXPECT_THAT(err, HasSubstr("Done\nClient connected to server!\n"));

    // The game asks who we are ...
    std::vector<NetPacket::Packet> got;
    ASSERT_TRUE(TickUntil([&] { return !(got = peer.Drain()).empty(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, NetPacket::kIdentifyRequest);
    EXPECT_EQ(got[0].Text(), "Requesting handshake");
    // 26 is the 6-byte header plus the 20 characters of "Requesting handshake", with no
    // terminating zero counted.
    EXPECT_EQ(got[0].length, 26);
    // ... tells us who it is ...
    EXPECT_TRUE(Answers());
    // ... and takes our name.
    peer.Send(NetPacket::Build(NetPacket::kIdentify, "Loomtide"));
    err = CaptureStderrOf([&] { TickUntil([&] { return Link()->IsIdentified(); }); });
    EXPECT_STREQ(Link()->GetPeerName(), "Loomtide");
    EXPECT_THAT(err, HasSubstr("Connecter has identified itself as Loomtide\n"));
    EXPECT_EQ(Link()->GetCountdown(), -1);
    // Identified: no more requests.
    for (int i = 0; i < 70; i++)
        network.Update();
    EXPECT_TRUE(peer.Drain().empty());
}

TEST_F(NetworkLink, ASilentPeerIsAskedEveryThirtyTicks)
{
    network.RequestConnect();
    // The tick of each request, as the game counts: its countdown restarts at 30
    // on the tick it sends one. What the peer receives confirms the count.
    std::vector<int> askedAt;
    // The loop stops after four requests or 200 ticks, whichever comes first.
    for (int tick = 0; tick < 200 && askedAt.size() < 4; tick++)
    {
        network.Update();
        if (tick == 0)
        {
            ASSERT_TRUE(peer.Accept(2000));
        }
        if (Link()->GetCountdown() == TindleSocket::kIdentifyInterval)
            askedAt.push_back(tick);
    }
    ASSERT_EQ(askedAt.size(), 4u);
    for (size_t i = 1; i < askedAt.size(); i++)
        EXPECT_EQ(askedAt[i] - askedAt[i - 1], 30);
    size_t requests = 0;
    // Up to 20 more ticks let the four requests arrive, and the count adds up over every drain; a
    // fifth arriving in the same drain would make the check below fail.
    TickUntil(
        [&]
        {
            for (const NetPacket::Packet &p : peer.Drain())
                requests += p.type == NetPacket::kIdentifyRequest && p.Text() == "Requesting handshake";
            return requests >= 4;
        },
        20);
    EXPECT_EQ(requests, 4u);
}

TEST_F(NetworkLink, PeerEndingTheLinkRemovesIt)
{
    const struct
    {
        const char *how;
        bool closeSocket;
        bool sendAfter; // the game reports into the closed socket before it reads
        const char *log;
    } cases[] = {{"socket closed", true, false, "TindleSocket:  The remote client closed the connection.\n"},
                 {"socket closed under a report", true, true, "TindleSocket:  Sending data failed.\n"},
                 {"close packet", false, false, ""}};
    for (const auto &c : cases)
    {
        // Each case builds its own peer and manager, shadowing the fixture's, so every case starts
        // from an unconnected state.
        TestPeer peer;
        NetworkManager network(peer.Port());
        ASSERT_TRUE(::Link(network, peer)) << c.how;
        // Read the request first: closing on unread data would reset the connection.
        ASSERT_TRUE(::TickUntil(network, [&] { return !peer.Drain().empty(); })) << c.how;
        if (c.closeSocket)
            peer.CloseClient();
        else
            peer.Send(NetPacket::Build(NetPacket::kClose, nullptr, 0));
        std::string err;
        if (c.sendAfter)
        {
            // The first send draws a reset from the peer; the second meets it. That
            // must be a reported failure, never SIGPIPE ending the game.
            const std::vector<uint8_t> report = NetPacket::Build(4, NetPacket::BuildCountReport("Enemies", 1));
            err += CaptureStderrOf(
                [&]
                {
                    for (int i = 0; i < 3; i++)
                    {
                        network.SendTo("Loomtide", report);
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                });
        }
        // The log is appended to any log the sends produced, and ticking stops as soon as the
        // named link is gone.
        err += CaptureStderrOf([&] { ::TickUntil(network, [&] { return !network.HasLink("Loomtide"); }); });
        EXPECT_FALSE(network.HasLink("Loomtide")) << c.how;
        // For the close packet the expected log is empty, and HasSubstr("") always matches, so
        // that case checks only that the link was removed.
        EXPECT_THAT(err, HasSubstr(c.log)) << c.how;
        // A later request links up again.
        network.RequestConnect();
        network.Update();
        // Accept replaces mClient with the new connection on the same listener.
        EXPECT_TRUE(peer.Accept(2000)) << c.how;
    }
}

TEST_F(NetworkLink, ASecondRequestWhileLinkedDoesNothingMore)
{
    Connect();
    // The pointer is kept so the check below can confirm that the second request neither replaced
    // nor duplicated the link.
    TindleSocket *first = Link();
    network.RequestConnect();
    network.Update();
    EXPECT_EQ(network.GetLinkCount(), 1);
    EXPECT_EQ(Link(), first);
    // Accept waits 100 ms and is expected to time out because no second connection was opened.
    EXPECT_FALSE(peer.Accept(100)) << "no second connection";
    EXPECT_TRUE(Answers());
}

TEST_F(NetworkLink, EnemyCountIsReportedEveryEntityUpdate)
{
    Connect();
    ScopedOptions options;
    Journal journal;
    ScopedEntityManager entities;
    // The global manager pointer is saved here and restored at the end, so tests that run later
    // see their own manager again.
    NetworkManager *saved = Global().rNetworkManager;
    Global().rNetworkManager = &network;
    // Global().rNetworkManager already points at this test's manager when the entity manager is
    // given the report sink.
    entities->SetEnemyReportSink(NetworkManager::ReportToLoomtide);
    std::vector<ProbeEntity *> enemies;
    for (const char *name : {"e1", "e2", "e3"})
    {
        enemies.push_back(new ProbeEntity(journal, name, TypeCode::kEnemy));
        entities->Register(name, enemies.back());
    }
    // Type 12 is not TypeCode::kEnemy, so this entity never adds to the reported count.
    entities->Register("other", new ProbeEntity(journal, "other", 12));

    std::vector<int32_t> counts;
    // Each call does one entity update and one network update, then waits for at least one packet.
    // Every packet has to be an enemy count labelled "Enemies", and an ASSERT failure returns only
    // from the lambda.
    auto updateAndRead = [&]
    {
        entities->Update();
        network.Update();
        std::vector<NetPacket::Packet> got;
        TickUntil([&] { return !(got = peer.Drain()).empty(); });
        for (const NetPacket::Packet &p : got)
        {
            std::string label;
            int32_t count = -1;
            ASSERT_EQ(p.type, NetPacket::kEnemyCount);
            ASSERT_TRUE(NetPacket::ReadCountReport(p.payload, label, count));
            EXPECT_EQ(label, "Enemies");
            counts.push_back(count);
        }
    };
    updateAndRead();
    // Marking e2 for destruction makes the next update report 2 and the one after report 2 again;
    // three calls giving three counts show one report per update.
    enemies[1]->SetDestruct(true);
    updateAndRead();
    updateAndRead();
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 2}));

    // Without the link nothing is sent and nothing fails.
    peer.Send(NetPacket::Build(NetPacket::kClose, nullptr, 0));
    TickUntil([&] { return !network.HasLink("Loomtide"); });
    // With the link removed, an entity update must log no send failure.
    const std::string err = CaptureStderrOf([&] { entities->Update(); });
    EXPECT_THAT(err, Not(HasSubstr("failed")));
    Global().rNetworkManager = saved;
}

TEST_F(NetworkLink, MalformedPacketsAreReportedAndNeverTrusted)
{
    // Resizing to 264 bytes gives 258 'N' characters, the longest payload accepted, with no zero
    // byte to end the name.
    std::vector<uint8_t> longName = Header(264, 3);
    longName.resize(264, 'N');
    const struct
    {
        const char *what;
        std::vector<uint8_t> bytes;
        bool closes;
        std::vector<std::string> log;
        std::string peerName = {}; // the name the link keeps, when the bytes name the peer
    } cases[] = {
        {"unknown type",
         Join(Header(11, 9), Bytes({'h', 'e', 'l', 'l', 'o'})),
         false,
         {"TindleSocket:  Unknown packet read!  Contents:\n", " Length: 11\n", " Type: 9\n", " Contents: hello\n"}},
        {"a report sent to the game",
         NetPacket::Build(4, NetPacket::BuildCountReport("Enemies", 3)),
         false,
         {"Unknown packet read!", " Type: 4\n", " Contents: Enemies\n"}},
        {"escape codes in the contents", Join(Header(9, 7), Bytes({0x1b, '[', 'J'})), false, {" Contents: ?[J\n"}},
        {"type 65535", Header(6, 0xFFFF), false, {" Type: 65535\n"}},
        {"negative length", Join(Header(-40, 3), Bytes({'x', 'y'})), true, {"Malformed packet", "-40"}},
        {"zero length", Header(0, 2), true, {"Malformed packet"}},
        {"type cut short", Bytes({5, 0, 0, 0, 2}), true, {"Malformed packet"}},
        {"longer than a read", Join(Header(100000, 3), std::vector<uint8_t>(300, 'z')), true, {"Malformed packet"}},
        {"length still arriving", Join(Header(40, 9), Bytes({'a', 'b'})), false, {}},
        {"two packets in one read",
         Join(NetPacket::Build(NetPacket::kIdentifyRequest, NetPacket::kHandshakeText),
              NetPacket::Build(NetPacket::kIdentify, "Loomtide")),
         false,
         {"Connecter has identified itself as Loomtide\n"},
         "Loomtide"},
        {"longest name, no zero", longName, false, {"Connecter has identified itself as NNNN"}, std::string(258, 'N')},
    };
    for (const auto &c : cases)
    {
        TestPeer peer;
        NetworkManager network(peer.Port());
        ASSERT_TRUE(::Link(network, peer)) << c.what;
        // The link pointer is taken before the bytes are sent; it is dereferenced later only for
        // cases that name the peer, and none of those close the link.
        TindleSocket *link = network.GetLink("Loomtide");
        peer.Send(c.bytes);
        std::string err = CaptureStderrOf(
            [&]
            {
                // At most 20 ticks, ending early once the link is gone.
                for (int i = 0; i < 20 && network.HasLink("Loomtide"); i++)
                {
                    network.Update();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
        EXPECT_EQ(!network.HasLink("Loomtide"), c.closes) << c.what << "\n" << err;
        for (const std::string &line : c.log)
            EXPECT_THAT(err, HasSubstr(line)) << c.what;
        if (c.closes)
        {
            // Every case that closes the link must also log that it is closing it.
            EXPECT_THAT(err, HasSubstr("closing the link")) << c.what;
        }
        else if (!c.log.empty())
        {
            EXPECT_TRUE(::Answers(network, peer)) << c.what << ": the link goes on";
        }
        if (!c.peerName.empty())
        {
            // The name has to be kept in full even when no zero byte ends it in the packet.
            ASSERT_NE(link->GetPeerName(), nullptr) << c.what;
            EXPECT_EQ(std::string(link->GetPeerName()), c.peerName) << c.what;
        }
    }
}
