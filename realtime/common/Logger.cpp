/*
 * Turns a printf-style wide format and its arguments into one finished line for the listener. The
 * variadic entries end in vlog, which drops filtered messages, formats the text, cuts the path off
 * the file name and adds a local time stamp with microseconds. It then computes a buffer size that
 * holds the whole line, since a wide print into too small a buffer fails.
 */
#include "realtime/common/Logger.h"
#include "realtime/common/JString.h"
#include "realtime/common/MemoryManagement.h"
#include <cwchar>
#include <ctime>
#include <cstdio>
#include <sys/time.h>

namespace Relay { namespace Common {

namespace {
const size_t MESSAGE_CHARS = 1024;
const size_t LARGEST_TRY = 1 << 20;

JString widen(char const* s)
{
	JString r;
	if(!s)
		return r;
	size_t n = std::strlen(s);
	// allocateArray zeroes plain types, so the extra slot already holds the terminator.
	wchar_t* w = MemoryManagement::allocateArray<wchar_t>(n + 1);
	// Each byte becomes one character; the cast keeps bytes from 0x80 up from turning negative.
	for(size_t i=0; i<n; ++i)
		w[i] = static_cast<unsigned char>(s[i]);
	r = w;
	MemoryManagement::deallocateArray(w);
	return r;
}

// Turns src/net/Peer.cpp into Peer.cpp. A separator at position 0 does not count, and backslashes
// are tried only when no later forward slash was found.
JString shortFileName(wchar_t const* file)
{
	if(!file)
		return JString();
	JString f(file);
	int slash = f.lastIndexOf(L'/');
	if(slash >= 1)
		return f.substring(static_cast<unsigned>(slash) + 1);
	int back = f.lastIndexOf(L'\\');
	if(back >= 1)
		return f.substring(static_cast<unsigned>(back) + 1);
	return f;
}
}

wchar_t const* Logger::levelName(DebugLevel::DebugLevel level)
{
	switch(level)
	{
	case 0: return L"FATAL";
	case 1: return L"ERROR";
	case 2: return L"WARNING";
	case 3: return L"INFO";
	case 4: return L"DEBUG";
	default: return L"UNKNOWN";
	}
}

JString Logger::formatMessage(wchar_t const* format, va_list args)
{
	// The wide print fails outright when the text does not fit, so grow until it does
	// and keep the first 1023 characters ourselves.
	for(size_t chars=MESSAGE_CHARS; chars<=LARGEST_TRY; chars*=4)
	{
		wchar_t* buffer = MemoryManagement::allocateArray<wchar_t>(chars);
		va_list copy;
		// A print consumes its va_list, so each try needs a fresh copy.
		va_copy(copy, args);
		int n = std::vswprintf(buffer, chars, format ? format : L"", copy);
		va_end(copy);
		if(n >= 0)
		{
			// A text of 3000 characters fails at 1024, fits at 4096 and is then cut here. A format
			// that fails at each size up to LARGEST_TRY ends in the fixed text below.
			if(static_cast<size_t>(n) >= MESSAGE_CHARS)
				buffer[MESSAGE_CHARS - 1] = 0;
			JString result(buffer);
			MemoryManagement::deallocateArray(buffer);
			return result;
		}
		MemoryManagement::deallocateArray(buffer);
	}
	return JString(L"(message could not be formatted)");
}

void Logger::log(DebugLevel::DebugLevel level, wchar_t const* file, wchar_t const* function, bool printBrackets,
	unsigned int line, wchar_t const* format, ...) const
{
	va_list args;
	va_start(args, format);
	vlog(level, file, function, printBrackets, line, format, args);
	va_end(args);
}

void Logger::logNarrow(DebugLevel::DebugLevel level, char const* file, char const* function,
	unsigned int line, wchar_t const* format, ...) const
{
	// Tested before widening, so a dropped message costs no string conversion.
	if(!wouldLog(level))
		return;
	JString wFile = widen(file), wFunction = widen(function);
	va_list args;
	va_start(args, format);
	vlog(level, wFile.cstr(), wFunction.cstr(), true, line, format, args);
	va_end(args);
}

void Logger::vlog(DebugLevel::DebugLevel level, wchar_t const* file, wchar_t const* function, bool printBrackets,
	unsigned int line, wchar_t const* format, va_list args) const
{
	if(level > mLevel || !mListener)
		return;
	JString message = formatMessage(format, args);
	JString fileName = shortFileName(file);
	JString functionText = function ? JString(function) : JString();
	if(printBrackets)
		functionText += L"()";

	timeval tv;
	gettimeofday(&tv, nullptr);
	time_t seconds = tv.tv_sec;
	tm local;
	localtime_r(&seconds, &local);
	// 19 characters for a four-digit year plus the terminator.
	char date[20];
	std::strftime(date, sizeof(date), "%Y-%m-%d %H:%M:%S", &local);
	char stamp[32];
	std::snprintf(stamp, sizeof(stamp), "%s,%06d", date, static_cast<int>(tv.tv_usec));

	// The widths in the format are minimums: a longer name is printed whole, so its real length
	// must count.
	size_t fileWidth = fileName.length() > 30 ? fileName.length() : 30;
	size_t functionWidth = functionText.length() > 60 ? functionText.length() : 60;
	// In order: 26 for the stamp (19 + comma + 6 digits), 7 for the level, the two names, 6 for
	// the "line: " label, 10 for the largest 32-bit number, 3 for the dash, the message, and 16
	// spare that include the terminator. The single ones are spaces.
	size_t chars = 26 + 1 + 7 + 1 + fileWidth + 1 + functionWidth + 1 + 6 + 10 + 3 + message.length() + 16;
	wchar_t* buffer = MemoryManagement::allocateArray<wchar_t>(chars);
	std::swprintf(buffer, chars, L"%hs %-7ls %-30ls %-60ls line: %5u - %ls", stamp, levelName(level),
		fileName.cstr(), functionText.cstr(), line, message.cstr());
	JString text(buffer);
	MemoryManagement::deallocateArray(buffer);
	// text dies when vlog returns, so a listener that keeps the line must copy it.
	mListener->debugReturn(level, text);
}

} }
