#pragma once
// A registry from class names to creation functions, filled by static TInfo records.
#include <functional>
#include <string>
#include <unordered_map>

namespace e2d {

class Ref;

class ObjectFactory {
public:
    typedef Ref* (*Instance)();

    struct TInfo {
        TInfo();
        // Registers itself with the shared factory, creating the factory on first use.
        TInfo(const std::string& type, Instance ins);
        TInfo(const TInfo& t);
        ~TInfo();
        TInfo& operator=(const TInfo& t);

        std::string _class;
        Instance _fun;
    };

    virtual ~ObjectFactory();

    static ObjectFactory* getInstance();
    static void destroyInstance();

    // A name that is already registered keeps its first entry.
    void registerType(const TInfo& t);
    const std::unordered_map<std::string, TInfo>& getTypeMap() const { return _typeMap; }

private:
    ObjectFactory();
    std::unordered_map<std::string, TInfo> _typeMap;
};

} // namespace e2d
