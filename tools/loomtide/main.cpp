// loomtide: the game's companion on the network link. It listens on loopback for
// the game (zarvoxel -loomtide), and shows the enemy counts the game reports
// every tick, live; optionally it writes them to a CSV file.
#include "LoomtideServer.h"
#include "LoomtideView.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
// Written only by the signal handler; a volatile sig_atomic_t is what a handler may set, and the
// loop reads it every pass, so Ctrl-C ends it within about one 20 ms Poll.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int)
{
    gStop = 1;
}

const char kUsage[] = "usage: loomtide [--port PORT] [--csv FILE] [--for SECONDS]\n"
                      "\n"
                      "Listens on 127.0.0.1 for the game (start it with -loomtide) and shows the\n"
                      "number of enemies it reports every tick: the current count, a plot of the\n"
                      "last seconds, the link's state and the game's name. When standard output is\n"
                      "not a terminal it prints plain lines instead.\n"
                      "\n"
                      "  --port PORT     listen on this port (default 6012; the game's -loomtideport)\n"
                      "  --csv FILE      write every report to FILE as tick,seconds,enemies\n"
                      "  --for SECONDS   stop by itself after this long (otherwise Ctrl-C)\n"
                      "  --help          this text\n";

// A negative seconds means no time limit and a null csv means no file.
struct Options
{
    uint16_t port = NetPacket::kDefaultPort;
    const char *csv = nullptr;
    double seconds = -1.0;
};

// Rejects empty text, trailing characters, overflow reported through errno and anything outside 1
// to 65535: "80x" fails at *end and "0" fails the range; port is left untouched on failure.
bool ParsePort(const char *text, uint16_t &port)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// NaN fails seconds > 0.0 and "inf" fails seconds < 1e9, so only finite positive times pass;
// seconds is overwritten even on failure, but the caller then exits.
bool ParseSeconds(const char *text, double &seconds)
{
    char *end = nullptr;
    errno = 0;
    seconds = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && seconds > 0.0 && seconds < 1e9;
}

// 0 to run, 1 for bad arguments, 2 for --help.
int ParseArguments(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; i++)
    {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return 2;
        // Every option other than --help takes a value, so anything else is unknown; a repeated
        // option simply keeps its last value.
        const bool takesValue = arg == "--port" || arg == "--csv" || arg == "--for";
        if (!takesValue)
        {
            std::fprintf(stderr, "loomtide: unknown argument '%s'\n%s", argv[i], kUsage);
            return 1;
        }
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "loomtide: %s needs a value\n", argv[i]);
            return 1;
        }
        const char *value = argv[++i];
        if (arg == "--port" && !ParsePort(value, options.port))
        {
            std::fprintf(stderr, "loomtide: --port wants a number from 1 to 65535, not '%s'\n", value);
            return 1;
        }
        if (arg == "--for" && !ParseSeconds(value, options.seconds))
        {
            std::fprintf(stderr, "loomtide: --for wants a positive number of seconds, not '%s'\n", value);
            return 1;
        }
        // The pointer into argv stays valid for the whole run.
        if (arg == "--csv")
            options.csv = value;
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    Options options;
    const int parsed = ParseArguments(argc, argv, options);
    if (parsed == 2)
    {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (parsed != 0)
        return 1;

    // The CSV file is opened before the port is taken, so a bad path fails without listening; the
    // header is flushed at once so even an empty run leaves a valid file.
    FILE *csv = nullptr;
    if (options.csv)
    {
        csv = std::fopen(options.csv, "w");
        if (!csv)
        {
            std::fprintf(stderr, "loomtide: cannot write %s: %s\n", options.csv, std::strerror(errno));
            return 1;
        }
        std::fputs("tick,seconds,enemies\n", csv);
        std::fflush(csv);
    }

    LoomtideServer server;
    std::string error;
    if (!server.Listen(options.port, error))
    {
        std::fprintf(stderr, "loomtide: %s\n", error.c_str());
        if (csv)
            std::fclose(csv);
        return 1;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // With SIGPIPE ignored, a write to a closed socket or pipe returns an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Whether standard output is a terminal picks the redrawn screen or plain lines.
    LoomtideView view(stdout, isatty(STDOUT_FILENO) != 0, server.GetPort());
    server.onMessage = [&](const std::string &text) { view.Message(text); };
    server.onSample = [&](const LoomtideServer::Sample &sample)
    {
        view.Sample(sample.tick, sample.count);
        if (csv)
        {
            // Each row is flushed as it is written, so the file holds every report so far even if
            // the process is killed.
            std::fprintf(csv, "%lld,%.3f,%d\n", static_cast<long long>(sample.tick), sample.seconds,
                         static_cast<int>(sample.count));
            std::fflush(csv);
        }
    };

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Backdating the last draw by a second makes the first pass draw at once.
    auto lastDraw = start - std::chrono::seconds(1);
    while (!gStop && (options.seconds < 0.0 || elapsed() < options.seconds))
    {
        // Poll waits up to 20 ms, which paces the loop; the elapsed time becomes the sample's
        // seconds.
        server.Poll(20, elapsed());
        view.SetLink(server.IsLinked(), server.GetPeerName());
        // Ten screens a second are plenty for a person and cheap for a terminal.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastDraw >= std::chrono::milliseconds(100))
        {
            view.Draw();
            lastDraw = now;
        }
    }
    // The link is marked down after Shutdown, so the final frame Finish draws shows the game as
    // gone.
    server.Shutdown();
    view.SetLink(false, "");
    view.Finish();
    if (csv)
        std::fclose(csv);
    return 0;
}
