#pragma once
// What the GL implementation can do, gathered once a context exists, and a table of
// engine facts and settings.
#include <string>

#include "base/Ref.h"
#include "base/Value.h"

namespace e2d {

class Configuration : public Ref {
public:
    static Configuration* getInstance();
    static void destroyInstance();

    virtual ~Configuration();

    bool init();
    // Reads the GL strings, limits and extensions; needs a current context.
    void gatherGPUInfo();

    // True when the extension string contains `name` anywhere (also inside a longer name).
    bool checkForGLExtension(const std::string& name) const;

    int getMaxTextureSize() const { return _maxTextureSize; }
    int getMaxModelviewStackDepth() const { return _maxModelviewStackDepth; }
    int getMaxTextureUnits() const { return _maxTextureUnits; }
    int getMaxSupportSamplesAllowed() const { return _maxSamplesAllowed; }
    bool supportsNPOT() const { return _supportsNPOT; }
    bool supportsPVRTC() const { return _supportsPVRTC; }
    // ETC1 images are always decoded in software, whatever the GPU says.
    bool supportsETC() const { return false; }
    bool supportsS3TC() const { return _supportsS3TC; }
    bool supportsATITC() const { return _supportsATITC; }
    bool supportsBGRA8888() const { return _supportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return _supportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return _supportsShareableVAO; }
    // Whether the GL rasterises on the CPU: the one place the engine asks. gatherGPUInfo
    // answers it from the renderer string (a software rasteriser's name); a platform that
    // knows better, or a test, sets it after that.
    bool rasterisesInSoftware() const { return _rasterisesInSoftware; }
    void setRasterisesInSoftware(bool software);

    // The entry for `key`, or `defaultValue` itself when there is none.
    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    void setValue(const std::string& key, const Value& value);

    // The whole table as text, for the debug console.
    std::string getInfo() const;

protected:
    Configuration();

    int _maxTextureSize = 0;
    int _maxModelviewStackDepth = 0;
    bool _supportsPVRTC = false;
    bool _supportsETC1 = false;
    bool _supportsS3TC = false;
    bool _supportsATITC = false;
    bool _supportsNPOT = false;
    bool _supportsBGRA8888 = false;
    bool _supportsDiscardFramebuffer = false;
    bool _supportsShareableVAO = false;
    bool _rasterisesInSoftware = false;
    int _maxSamplesAllowed = 0;
    int _maxTextureUnits = 0;
    const char* _glExtensions = nullptr;
    ValueMap _valueDict;
};

} // namespace e2d
