/*
 * Filters messages by level and hands the finished lines to a listener, without which nothing is
 * logged. RL_LOG checks the level first and adds the source position, so the format arguments of a
 * dropped message are not evaluated. Lower numbers are more severe.
 */
#pragma once
// Levelled logger: one formatted line per message, handed to a listener.
#include <cstdarg>

namespace Relay { namespace Common {

class JString;

namespace DebugLevel {
typedef int DebugLevel;
// Even at this setting messages of level 0 still pass.
const DebugLevel OFF_FATAL = 0;
const DebugLevel ERRORS = 1;
const DebugLevel WARNINGS = 2;
const DebugLevel INFO = 3;
const DebugLevel ALL = 4;
}

class BaseListener
{
public:
	virtual ~BaseListener() {}
	virtual void debugReturn(DebugLevel::DebugLevel level, JString const& line) = 0;
};

class Logger
{
public:
	// constexpr lets a static logger be ready before dynamic initialisation runs.
	constexpr explicit Logger(DebugLevel::DebugLevel level = DebugLevel::WARNINGS) : mLevel(level), mListener(nullptr) {}
	// Keeps only the address: the listener must outlive its use here.
	void setListener(BaseListener const& listener) { mListener = const_cast<BaseListener*>(&listener); }
	void setDebugOutputLevel(DebugLevel::DebugLevel level) { mLevel = level; }
	DebugLevel::DebugLevel getDebugOutputLevel() const { return mLevel; }
	// At level 2, ERRORS (1) passes and INFO (3) does not.
	bool wouldLog(DebugLevel::DebugLevel level) const { return mListener && level <= mLevel; }

	void log(DebugLevel::DebugLevel level, wchar_t const* file, wchar_t const* function, bool printBrackets,
		unsigned int line, wchar_t const* format, ...) const;
	void vlog(DebugLevel::DebugLevel level, wchar_t const* file, wchar_t const* function, bool printBrackets,
		unsigned int line, wchar_t const* format, va_list args) const;
	// Same, with the narrow source names the compiler gives.
	void logNarrow(DebugLevel::DebugLevel level, char const* file, char const* function,
		unsigned int line, wchar_t const* format, ...) const;

	static wchar_t const* levelName(DebugLevel::DebugLevel level);
	// Formats a message the way vlog does: at most 1023 characters are kept.
	static JString formatMessage(wchar_t const* format, va_list args);
private:
	DebugLevel::DebugLevel mLevel;
	BaseListener* mListener;
};

} }

// The do-while makes the macro one statement, usable in an unbraced if-else. logger and level may
// be evaluated twice.
#define RL_LOG(logger, level, ...) \
	do { if((logger).wouldLog(level)) (logger).logNarrow((level), __FILE__, __func__, __LINE__, __VA_ARGS__); } while(0)
