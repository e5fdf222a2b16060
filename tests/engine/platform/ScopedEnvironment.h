#pragma once
// One environment variable set (or unset) for a scope, and put back as it was after: tests point
// the folders and servers the code looks up at their own, and a later test must not inherit them.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace e2dtest {

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : _name(std::move(name))
    {
        if (const char* old = std::getenv(_name.c_str()))
            _old = old;
        set(value);
    }
    ~ScopedEnvironmentVariable() { set(_old); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) const
    {
        if (value) {
            setenv(_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    std::string _name;
    std::optional<std::string> _old;
};

} // namespace e2dtest
