/*
 * Builds one shared table of engine facts in two steps. Creating the instance stores the build
 * facts, and gatherGPUInfo, run later with a GL context, adds what the driver reports. Numeric
 * limits and support flags are kept twice there: in a member that backs an inline getter and under
 * a "gl." key that getValue and getInfo read. setValue touches the dictionary alone, so a value
 * changed that way does not reach the getters.
 */
#include "renderer/Configuration.h"

#include <GLES2/gl2.h>
#include <cstring>

#include "renderer/GLExtensions.h"

namespace e2d {

namespace {
Configuration* s_sharedConfiguration = nullptr;
// The multisample limit of the framebuffer-multisample extension, where a GPU has it.
const GLenum kMaxSamplesExt = 0x8D57;
}  // namespace

Configuration::Configuration() = default;

Configuration::~Configuration() = default;

Configuration* Configuration::getInstance() {
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new Configuration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void Configuration::destroyInstance() {
    if (s_sharedConfiguration) {
        s_sharedConfiguration->release();
        // Clearing the pointer makes the next getInstance build a fresh object, whose GPU members
        // stay at their defaults until gatherGPUInfo runs again.
        s_sharedConfiguration = nullptr;
    }
}

bool Configuration::init() {
    _valueDict["e2d.version"] = Value("e2d 3.2");
    _valueDict["e2d.x.compiled_with_profiler"] = Value(false);
    _valueDict["e2d.x.compiled_with_gl_state_cache"] = Value(true);
    _valueDict["e2d.x.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::setRasterisesInSoftware(bool software)
{
    _rasterisesInSoftware = software;
    _valueDict["gl.rasterises_in_software"] = Value(software);
}

void Configuration::gatherGPUInfo() {
    auto glString = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString returns null on an error, so an empty string is stored instead of building a
        // Value from a null pointer.
        return Value(s ? reinterpret_cast<const char*>(s) : "");
    };
    _valueDict["gl.vendor"] = glString(GL_VENDOR);
    _valueDict["gl.renderer"] = glString(GL_RENDERER);
    const std::string renderer = _valueDict["gl.renderer"].asString();
    bool software = false;
    // A case-sensitive substring match, because drivers put more text around the name: "Gallium
    // 0.4 on llvmpipe" counts as software.
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        software = software || renderer.find(name) != std::string::npos;
    setRasterisesInSoftware(software);
    _valueDict["gl.version"] = glString(GL_VERSION);

    // Has to be set before the checks below, which answer false while it is null. The text belongs
    // to GL; just the pointer is kept.
    _glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    _valueDict["gl.max_texture_size"] = Value(_maxTextureSize);

    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &_maxTextureUnits);
    _valueDict["gl.max_texture_units"] = Value(_maxTextureUnits);

    // Reset first, because the query is skipped without the extension and the limit must then read
    // as 0.
    _maxSamplesAllowed = 0;
    if (checkForGLExtension("GL_APPLE_framebuffer_multisample")) glGetIntegerv(kMaxSamplesExt, &_maxSamplesAllowed);
    _valueDict["gl.max_samples_allowed"] = Value(_maxSamplesAllowed);

    _supportsETC1 = checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    _valueDict["gl.supports_ETC1"] = Value(_supportsETC1);
    _supportsS3TC = checkForGLExtension("GL_EXT_texture_compression_s3tc");
    _valueDict["gl.supports_S3TC"] = Value(_supportsS3TC);
    _supportsATITC = checkForGLExtension("GL_AMD_compressed_ATC_texture");
    _valueDict["gl.supports_ATITC"] = Value(_supportsATITC);
    _supportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    _valueDict["gl.supports_PVRTC"] = Value(_supportsPVRTC);
    _supportsNPOT = true;
    _valueDict["gl.supports_NPOT"] = Value(true);
    _supportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    _valueDict["gl.supports_BGRA8888"] = Value(_supportsBGRA8888);
    _supportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    _valueDict["gl.supports_discard_framebuffer"] = Value(_supportsDiscardFramebuffer);
    // Vertex-array objects are used only when their entry points can be loaded too.
    _supportsShareableVAO = checkForGLExtension("vertex_array_object") && glext::loadVertexArrayObject();
    _valueDict["gl.supports_vertex_array_object"] = Value(_supportsShareableVAO);
}

bool Configuration::checkForGLExtension(const std::string& name) const {
    return _glExtensions && std::strstr(_glExtensions, name.c_str()) != nullptr;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const {
    // Uses find because operator[] would insert an empty entry for a missing key. The result
    // refers to the table or to the caller's own argument, so a temporary default must not be kept
    // past the full expression.
    auto it = _valueDict.find(key);
    return it != _valueDict.end() ? it->second : defaultValue;
}

void Configuration::setValue(const std::string& key, const Value& value) { _valueDict[key] = value; }

std::string Configuration::getInfo() const { return Value(_valueDict).getDescription(); }

}  // namespace e2d
