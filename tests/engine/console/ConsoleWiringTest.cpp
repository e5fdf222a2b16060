/*
 * Runs console commands through one end of a local socket pair and reads the replies from the
 * other, to check that the text they send follows the director's current state. Each command is
 * called directly through its callback, so the reply is already in the socket when the test reads
 * it.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "2d/Console.h"
#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "harness/HeadlessGL.h"
#include "platform/FileUtils.h"

using namespace e2d;

namespace {
// MSG_DONTWAIT makes recv return -1 on an empty socket, so a command that sent nothing yields an
// empty string instead of a hang.
std::string drain(int fd)
{
    std::string out;
    char buf[1024];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof(buf), MSG_DONTWAIT)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
}
} // namespace

// The director's console reaches the director through its default hooks.
TEST(ConsoleWiringTest, DirectorConsoleAnswersFromTheDirector)
{
    auto* gl = e2dtest::HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << e2dtest::HeadlessGL::lastError();
    ASSERT_TRUE(gl->bindTarget(64, 64));

    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    Director* director = Director::getInstance();
    Console* console = director->getConsole();
    ASSERT_NE(console, nullptr);
    // at() throws for a name that is not registered, so a missing command fails the test.
    auto run = [&](const char* name, const char* args) { console->getCommands().at(name).callback(fds[0], args); };

    director->setProjection(Director::Projection::_2D);
    run("projection", "");
    EXPECT_EQ(drain(fds[1]), "Current projection: 2d\n");

    director->setDisplayStats(true);
    run("fps", "");
    EXPECT_EQ(drain(fds[1]), "FPS is: on\n");
    director->setDisplayStats(false);
    run("fps", "");
    EXPECT_EQ(drain(fds[1]), "FPS is: off\n");

    EXPECT_EQ(console->getWritablePath(), FileUtils::getInstance()->getWritablePath());

    // end() asks for the purge and the mainLoop() call carries it out.
    director->end();
    director->mainLoop();
    PoolManager::getInstance()->getCurrentPool()->clear();
    close(fds[0]);
    close(fds[1]);
}
