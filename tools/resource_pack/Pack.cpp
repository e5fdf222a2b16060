#include "Pack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "SceneJson.h"
#include "SceneWriter.h"
#include "TextPainter.h"
#include "Writers.h"

namespace pack {

const char* const kCaptionFont = "WenQuanYi Micro Hei";

bool loadDescriptions(const std::string& folder, Manifest& manifest, std::string& error)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        error = folder + ": cannot list the descriptions (" + ec.message() + ")";
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(file.string(), bytes)) {
            error = file.string() + ": cannot be read";
            return false;
        }
        if (!parseManifest(std::string(bytes.begin(), bytes.end()), file.filename().string(), manifest, error))
            return false;
    }
    std::set<std::string> seen;
    for (const std::string& name : manifest.outputNames()) {
        if (!seen.insert(name).second) {
            error = "\"" + name + "\" is described twice";
            return false;
        }
    }
    return true;
}

bool buildPack(const Manifest& manifest, const std::string& descriptionsFolder, const std::string& assetsFolder,
               const std::string& outFolder, const std::string& key, const std::string& fontPattern)
{
    std::unique_ptr<TextPainter> painter = TextPainter::open(fontPattern);
    if (!painter) return false;
    // Captions are Chinese: a face that has those glyphs.
    std::unique_ptr<TextPainter> words = TextPainter::open(kCaptionFont);
    if (!words)
        return false;
    bool ok = true;
    for (const ImageSpec& image : manifest.images)
        ok = writeImage(image, *words, outFolder + "/" + image.name) && ok;
    for (const SheetSpec& sheet : manifest.sheets)
        ok = writeSheet(sheet, *words, outFolder) && ok;
    for (const FontSpec& font : manifest.fonts) ok = writeFont(font, *painter, outFolder) && ok;
    for (const SoundSpec& sound : manifest.sounds) ok = writeSound(sound, outFolder + "/" + sound.name) && ok;
    for (const SceneSpec& scene : manifest.scenes) {
        std::vector<uint8_t> text;
        scenewriter::Document document;
        std::string error;
        if (!readFile(descriptionsFolder + "/" + scene.description, text)) {
            ok = false;
        } else if (!scenewriter::documentFromJson(std::string(text.begin(), text.end()), document, error)) {
            std::fprintf(stderr, "pack: %s: %s\n", scene.description.c_str(), error.c_str());
            ok = false;
        } else {
            ok = writeFile(outFolder + "/" + scene.name, scenewriter::writeDocument(document)) && ok;
        }
    }
    for (const std::string& name : manifest.copies) {
        std::vector<uint8_t> bytes;
        ok = readFile(assetsFolder + "/" + name, bytes) && writeFile(outFolder + "/" + name, bytes) && ok;
    }
    for (const std::string& name : manifest.encrypted) {
        std::vector<uint8_t> bytes;
        if (!readFile(assetsFolder + "/" + name, bytes)) {
            ok = false;
            continue;
        }
        const std::vector<uint8_t> sealed = sealResource(bytes, key);
        if (sealed.empty()) std::fprintf(stderr, "pack: %s is empty and cannot be sealed\n", name.c_str());
        ok = !sealed.empty() && writeFile(outFolder + "/" + name, sealed) && ok;
    }
    return ok;
}

}  // namespace pack
