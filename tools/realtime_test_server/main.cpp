// Serves the realtime game server stand-in on 127.0.0.1 for the two-process tests and manual
// play:
//   realtime_test_server [--port N] [--idle-timeout SECONDS]
// prints "port N" on its first line once it listens, then serves until SIGINT or SIGTERM.
// A connection that completes no frame or ping for the idle time-out (30 s unless given) is
// closed; with 256 open, a new one takes the place of the one that has sent nothing but pings
// for longest, once that is longer than the time-out, or else of the oldest.
// Point the game at it with E2D_REALTIME_SERVER_PORT (or the settings file's
// realtimeServerPort) set to that port.
//
// Commands on standard input, one a line, each answered on standard output once done:
//   close ROOM    closes the connection of every player in the room -> "closed N"
//   hold          holds the raised events it passes on from now on  -> "held"
//   release       passes the held events on, in order, and what follows -> "released"
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LoopbackServer.h"

namespace {

int usage(const char* message)
{
	std::fprintf(stderr, "realtime_test_server: %s\nusage: realtime_test_server [--port N] [--idle-timeout SECONDS]\n", message);
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	int port = 0;
	int idleTimeoutMs = rltest::LoopbackServer::kDefaultIdleTimeoutMs;
	for(int i = 1; i < argc; ++i)
	{
		if(std::strcmp(argv[i], "--idle-timeout") == 0 && i + 1 < argc)
		{
			char* end = nullptr;
			const long value = std::strtol(argv[++i], &end, 10);
			if(!end || *end || value < 1 || value > 86400)
				return usage("--idle-timeout takes a number of seconds from 1 to 86400");
			idleTimeoutMs = static_cast<int>(value * 1000);
			continue;
		}
		if(std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
		{
			char* end = nullptr;
			const long value = std::strtol(argv[++i], &end, 10);
			if(!end || *end || value < 1 || value > 65535)
				return usage("--port takes a number from 1 to 65535");
			port = static_cast<int>(value);
		}
		else
		{
			return usage((std::string("unknown argument ") + argv[i]).c_str());
		}
	}

	// The signals are taken by the signal descriptor below, not by a handler.
	sigset_t stop;
	sigemptyset(&stop);
	sigaddset(&stop, SIGINT);
	sigaddset(&stop, SIGTERM);
	pthread_sigmask(SIG_BLOCK, &stop, nullptr);

	rltest::LoopbackServer server(port);
	if(server.port() == 0)
	{
		std::fprintf(stderr, "realtime_test_server: cannot listen on 127.0.0.1:%d\n", port);
		return 1;
	}
	server.setIdleTimeout(idleTimeoutMs);
	std::printf("port %d\n", server.port());
	std::fflush(stdout);

	const int signals = signalfd(-1, &stop, SFD_CLOEXEC);
	if(signals < 0)
	{
		std::fprintf(stderr, "realtime_test_server: %s\n", std::strerror(errno));
		return 1;
	}
	std::string pending;
	bool input = true;
	for(;;)
	{
		pollfd fds[2] = {{signals, POLLIN, 0}, {STDIN_FILENO, static_cast<short>(input ? POLLIN : 0), 0}};
		if(poll(fds, input ? 2 : 1, -1) < 0)
		{
			if(errno == EINTR)
				continue;
			break;
		}
		if(fds[0].revents)
			break;
		if(!fds[1].revents)
			continue;
		char bytes[512];
		const ssize_t n = read(STDIN_FILENO, bytes, sizeof(bytes));
		// The end of the input leaves the server running until a signal.
		if(n <= 0)
		{
			input = false;
			continue;
		}
		pending.append(bytes, static_cast<size_t>(n));
		for(size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
		{
			const std::string line = pending.substr(0, end);
			if(line.compare(0, 6, "close ") == 0 && line.size() > 6)
				std::printf("closed %d\n", server.closeRoom(line.substr(6)));
			else if(line == "hold" || line == "release")
			{
				server.setHoldEvents(line == "hold");
				std::printf("%s\n", line == "hold" ? "held" : "released");
			}
			else
				std::fprintf(stderr, "realtime_test_server: unknown command '%s' (close ROOM, hold, release)\n", line.c_str());
			std::fflush(stdout);
		}
		// A line longer than any command is no command.
		if(pending.size() > 4096)
			pending.clear();
	}
	close(signals);
	return 0;
}
