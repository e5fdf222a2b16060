// Serves the realtime game server stand-in on 127.0.0.1 for the two-process tests and manual
// play:
//   realtime_test_server [--port N]
// prints "port N" on its first line once it listens, then serves until SIGINT or SIGTERM.
// Point the game at it with E2D_REALTIME_SERVER_PORT (or the settings file's
// realtimeServerPort) set to that port.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LoopbackServer.h"

namespace {

int usage(const char* message)
{
	std::fprintf(stderr, "realtime_test_server: %s\nusage: realtime_test_server [--port N]\n", message);
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	int port = 0;
	for(int i = 1; i < argc; ++i)
	{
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

	// The signals are taken by sigwait below, not by a handler.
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
	std::printf("port %d\n", server.port());
	std::fflush(stdout);
	int signal = 0;
	sigwait(&stop, &signal);
	return 0;
}
