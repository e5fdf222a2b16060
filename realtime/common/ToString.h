#pragma once
// Roots of the realtime client's classes: the printing interface.
namespace Relay { namespace Common {

class JString;

class ToString
{
public:
	virtual ~ToString() {}
	virtual JString typeToString() const;
	virtual JString& toString(JString& out, bool withTypes = false) const = 0;
	JString toString(bool withTypes = false) const;

	static const JString RL_STR_CHAR, RL_STR_SCHAR, RL_STR_UCHAR, RL_STR_SHORT, RL_STR_USHORT,
		RL_STR_INT, RL_STR_UINT, RL_STR_LONG, RL_STR_ULONG, RL_STR_LONGLONG, RL_STR_ULONGLONG,
		RL_STR_FLOAT, RL_STR_DOUBLE, RL_STR_LONGDOUBLE, RL_STR_BOOL;
};

namespace Helpers {
class TypeName
{
public:
	// Class name without namespaces, from a mangled run-time type name.
	static JString cut(char const* mangledName);
	// The qualification-dropping steps alone, on an already demangled name.
	static JString cutDemangled(JString const& demangled);
};
}

} }
