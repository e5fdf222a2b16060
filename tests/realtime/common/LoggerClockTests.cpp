/*
 * Checks that a logger hands its listener the lines up to its level, laid out in fixed columns and
 * cut at a maximum length, and that clock readings may wrap. The logger tests collect lines in a
 * listener and compare them without the time stamp, which differs on each run. The clock test
 * installs its own time source and sets it back to null before it ends.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "realtime/common/Clock.h"
#include "realtime/common/JString.h"
#include "realtime/common/Logger.h"
#include "TestBytes.h"

using namespace Relay::Common;

namespace {
struct Collect : BaseListener
{
	std::vector<std::pair<int, std::wstring>> lines;
	void debugReturn(DebugLevel::DebugLevel level, JString const& line) override { lines.emplace_back(level, line.cstr()); }
};

// Drops the 26-character timestamp and its space.
std::wstring afterStamp(std::wstring const& line)
{
	return line.size() > 27 ? line.substr(27) : std::wstring();
}
}

TEST(Logger, deliversOnlyUpToItsLevel)
{
	Collect c;
	Logger logger(DebugLevel::WARNINGS);
	// Level 1 is within the limit, so this line is missing from the count below because no
	// listener is set yet.
	logger.log(1, L"/a/b.cpp", L"f", true, 1, L"dropped without listener");
	logger.setListener(c);
	for(int level=0; level<=4; ++level)
		logger.log(level, L"/a/b.cpp", L"f", true, 1, L"m%d", level);
	ASSERT_EQ(c.lines.size(), 3u);
	EXPECT_EQ(c.lines[2].first, 2);
	EXPECT_STREQ(Logger::levelName(7), L"UNKNOWN");
	EXPECT_STREQ(Logger::levelName(0), L"FATAL");
}

TEST(Logger, lineLayout)
{
	Collect c;
	Logger logger(DebugLevel::ALL);
	logger.setListener(c);
	logger.log(1, L"/src/Object.cpp", L"f", true, 42, L"x");
	logger.log(1, L"/Object.cpp", L"g", false, 7, L"y");
	ASSERT_EQ(c.lines.size(), 2u);
	// The file name fills 30 columns (10 + 20) and the function with its brackets 60 (3 + 57).
	std::wstring expected = std::wstring(L"ERROR   ") + L"Object.cpp" + std::wstring(20, L' ') + L" f()" + std::wstring(57, L' ')
		+ L" line:    42 - x";
	EXPECT_EQ(afterStamp(c.lines[0].second), expected);
	// A name whose only '/' is its first character is printed whole.
	EXPECT_EQ(afterStamp(c.lines[1].second).substr(8, 12), L"/Object.cpp ");
	// The stamp: date, time, comma and six digits.
	std::wstring stamp = c.lines[0].second.substr(0, 26);
	EXPECT_EQ(stamp[4], L'-');
	EXPECT_EQ(stamp[19], L',');
}

TEST(Logger, longMessageKeepsItsFirst1023Characters)
{
	Collect c;
	Logger logger(DebugLevel::ALL);
	logger.setListener(c);
	std::wstring longText(3000, L'a');
	// Index 1022 is the 1023rd character: a cut one earlier would end in "aa", one later in "Za".
	longText[1022] = L'Z';
	logger.log(1, L"f.cpp", L"f", true, 1, L"%ls", longText.c_str());
	ASSERT_EQ(c.lines.size(), 1u);
	std::wstring line = c.lines[0].second;
	ASSERT_GE(line.size(), 1023u);
	EXPECT_EQ(line.substr(line.size() - 2), L"aZ");
}

namespace {
int gNow = 0;
int fakeClock() { return gNow; }
}

TEST(Clock, injectedAndWrapping)
{
	Helpers::setTimeSource(&fakeClock);
	gNow = 0x7FFFFFF0;
	int before = getTimeUnix();
	gNow = static_cast<int>(0x7FFFFFF0u + 100u); // wraps negative
	int after = getTimeUnix();
	EXPECT_LT(after, 0);
	// Subtracting as unsigned gives 100 across the wrap, where a signed subtraction would
	// overflow.
	EXPECT_EQ(static_cast<int>(static_cast<unsigned>(after) - static_cast<unsigned>(before)), 100);
	Helpers::setTimeSource(nullptr);
	int a = getTimeUnix(), b = getTimeUnix();
	EXPECT_GE(static_cast<int>(static_cast<unsigned>(b) - static_cast<unsigned>(a)), 0);
}
