/*
 * Implements the shared printing helpers and defines the logger and type-name strings.
 * typeToString takes the run-time type's mangled name, has it demangled, and strips keywords,
 * spaces and namespaces, so Relay::Common::Object prints as (Object).
 */
#include "realtime/common/ToString.h"
#include "realtime/common/Base.h"
#include "realtime/common/JString.h"
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Relay { namespace Common {

Logger Base::mLogger(DebugLevel::WARNINGS);

const JString ToString::RL_STR_CHAR(L"char"), ToString::RL_STR_SCHAR(L"schar"), ToString::RL_STR_UCHAR(L"uchar"),
	ToString::RL_STR_SHORT(L"short"), ToString::RL_STR_USHORT(L"ushort"), ToString::RL_STR_INT(L"int"),
	ToString::RL_STR_UINT(L"uint"), ToString::RL_STR_LONG(L"long"), ToString::RL_STR_ULONG(L"ulong"),
	ToString::RL_STR_LONGLONG(L"longlong"), ToString::RL_STR_ULONGLONG(L"ulonglong"), ToString::RL_STR_FLOAT(L"float"),
	ToString::RL_STR_DOUBLE(L"double"), ToString::RL_STR_LONGDOUBLE(L"longdouble"), ToString::RL_STR_BOOL(L"bool");

JString ToString::typeToString() const
{
	JString r(L"(");
	r += Helpers::TypeName::cut(typeid(*this).name());
	r += L")";
	return r;
}

JString ToString::toString(bool withTypes) const
{
	// Derived classes implement only the overload that fills a buffer; this one reaches it through
	// the virtual call.
	JString out;
	toString(out, withTypes);
	return out;
}

namespace Helpers {

namespace {
JString removeAll(JString const& text, wchar_t const* what)
{
	return text.replace(JString(what), JString());
}
}

JString TypeName::cutDemangled(JString const& demangled)
{
	JString t = demangled;
	// Keywords must go while their trailing space is still there, so plain spaces are removed
	// after them.
	t = removeAll(t, L"class ");
	t = removeAll(t, L"struct ");
	t = removeAll(t, L"union ");
	t = removeAll(t, L"enum ");
	t = removeAll(t, L" ");
	t = t.replace(JString(L"*"), JString(L"[]"));
	// Each pass cuts the qualifier before the last colon, back to the nearest < or comma:
	// N::V<M::F> becomes N::V<F>, then V<F>.
	for(int c; (c = t.lastIndexOf(L':')) >= 0; )
	{
		int lt = t.lastIndexOf(L'<'), comma = t.lastIndexOf(L',');
		int k = lt > comma ? lt : comma;
		JString before = t.substring(0, static_cast<unsigned>(c));
		JString head = static_cast<unsigned>(k + 1) > before.length() ? JString() : before.substring(0, static_cast<unsigned>(k + 1));
		t = head + t.substring(static_cast<unsigned>(c) + 1);
	}
	return t;
}

JString TypeName::cut(char const* mangledName)
{
	int status = 0;
	char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
	JString name(demangled ? demangled : mangledName);
	// The demangler allocates its result with malloc; on failure it is null and the mangled name
	// is used.
	std::free(demangled);
	return cutDemangled(name);
}

}

} }
