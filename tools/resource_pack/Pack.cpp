/*
 * Turns a folder of JSON descriptions into a finished resource pack. loadDescriptions fills one
 * manifest, and buildPack then writes pictures and sheets, fonts and sounds, scenes, plain copies
 * and sealed copies, in that order. Pictures and sheets come first because drawing them fills the
 * record that the scene layout check reads. After the fonts are open, a failure is remembered and
 * the work goes on, so one run reports as many problems as it can.
 */
#include "Pack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <rapidjson/document.h>

#include "Layout.h"
#include "SceneJson.h"
#include "SceneWriter.h"
#include "TextPainter.h"
#include "Writers.h"
#include "toolkit/ScreenFlow.h"

namespace pack {

// The extern declaration in Pack.h gives this constant external linkage; without that include a
// const at namespace scope would stay private to its source file.
const char* const kCaptionFont = "WenQuanYi Micro Hei";

bool loadDescriptions(const std::string& folder, Manifest& manifest, std::string& error)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With an error code the iterator's constructor does not throw: a folder that cannot be opened
    // gives an empty loop, and the code is looked at afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        error = folder + ": cannot list the descriptions (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified, so sorting makes the manifest's order, and which error is
    // met first, the same on every machine.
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
    // The check waits until all descriptions are in, so it also catches a name that two different
    // files describe.
    std::set<std::string> seen;
    for (const std::string& name : manifest.outputNames()) {
        if (!seen.insert(name).second) {
            error = "\"" + name + "\" is described twice";
            return false;
        }
    }
    return true;
}

namespace {

// Each field of each row of a CSV table, mapped to the row's second field (an unreadable table
// maps nothing, and its pictures are then reported). The first field of a row also maps, as
// "#" and itself, to the first row's second field that it starts.
std::map<std::string, std::string> captionsOfTable(const std::string& path)
{
    // A row "3,Fort,a.png" gives "#3", "3", "Fort" and "a.png", all mapped to "Fort". emplace
    // keeps an existing key, so the earliest row wins. Fields are split at every comma, so a field
    // cannot hold one itself.
    std::map<std::string, std::string> captions;
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes))
        return captions;
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(lines, line)) {
        // Files with CRLF line ends leave a carriage return on the last field, which would then
        // match no picture name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');)
            fields.push_back(field);
        // Skipping rows without a caption before anything is stored lets a later row supply the
        // same key.
        if (fields.size() < 2 || fields[1].empty())
            continue;
        // The "#" keeps row numbers apart from ordinary fields: a plain 3 in another column cannot
        // answer a lookup for row 3.
        captions.emplace("#" + fields[0], fields[1]);
        for (const std::string& field : fields)
            captions.emplace(field, fields[1]);
    }
    return captions;
}

// Every use of the picture in a scene description (a quoted name) becomes the other picture.
bool showPictureAs(std::string& json, const std::string& in, const std::string& as)
{
    // The quotes are part of the search, so "a.png" does not match inside "ba.png".
    const std::string from = "\"" + in + "\"", to = "\"" + as + "\"";
    bool found = false;
    // The search goes on behind the inserted text. If both names were equal, searching again from
    // the same position would find the same match forever.
    for (size_t at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size())) {
        json.replace(at, from.size(), to);
        found = true;
    }
    return found;
}

// The scene as the layout check holds it: against the places the screen flow opens it over.
SceneSpec withScreenFlow(SceneSpec scene)
{
    // Several steps may open a scene over the same place; each place is listed once.
    auto add = [](std::vector<std::string>& places, const std::string& place) {
        if (std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    };
    for (const screenflow::Step& step : screenflow::kSteps) {
        // A scene that others open over is only marked as on screen. The next test still runs,
        // because the same scene may itself be opened by this step.
        if (scene.name == step.over)
            scene.onScreen = true;
        if (scene.name != step.screen)
            continue;
        scene.onScreen = true;
        scene.panel = true;
        add(step.beneath == screenflow::Beneath::kInSight ? scene.drawnOver : scene.covers, step.over);
    }
    return scene;
}

// What an atlas is drawn as; resolveShown copies both values into the picture that shows the
// monster.
struct Figure {
    std::string kind;
    Rgba colour;
};

// Each skeleton atlas's figure, as the skeleton writer draws it on the field; empty when the
// list cannot be read.
std::map<std::string, Figure> atlasFigures(const std::string& path)
{
    std::map<std::string, Figure> out;
    std::vector<uint8_t> bytes;
    rapidjson::Document doc;
    // The order of the tests matters: rapidjson's operator[] requires the member to exist, so each
    // lookup stands behind the test that proves it.
    if (!readFile(path, bytes) ||
        doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()).HasParseError() || !doc.IsObject() ||
        !doc.HasMember("skeletons") || !doc["skeletons"].IsArray())
        return out;
    for (const auto& skeleton : doc["skeletons"].GetArray()) {
        if (!skeleton.IsObject() || !skeleton.HasMember("atlases") || !skeleton.HasMember("figures") ||
            !skeleton["atlases"].IsArray() || !skeleton["figures"].IsArray())
            continue;
        const auto& atlases = skeleton["atlases"];
        const auto& figures = skeleton["figures"];
        // Atlas i belongs to figure i. The shorter list sets the end: three atlases with two
        // figures give two entries.
        for (rapidjson::SizeType i = 0; i < atlases.Size() && i < figures.Size(); ++i) {
            const auto& f = figures[i];
            Figure figure;
            // A malformed pair is skipped without a message here; a picture that needs it fails
            // later in resolveShown. parseColour stands last because it also fills in the colour.
            if (!atlases[i].IsString() || !f.IsObject() || !f.HasMember("kind") || !f["kind"].IsString() ||
                !f.HasMember("colour") || !f["colour"].IsString() ||
                !parseColour(f["colour"].GetString(), figure.colour))
                continue;
            figure.kind = f["kind"].GetString();
            // Assignment lets a later entry for the same atlas replace an earlier one, unlike the
            // caption tables, where the first stays.
            out[atlases[i].GetString()] = figure;
        }
    }
    return out;
}

// A still picture takes its map's look from the battlefield picture it names and its monster's
// figure from the atlas the field draws it with, so that it shows the level as the battle does.
bool resolveShown(ImageSpec& image, const Manifest& manifest, const std::map<std::string, Figure>& figures)
{
    if (image.look != "picture")
        return true;
    // rfind with position 0 tests for a prefix, so only an image whose look begins with "map-"
    // counts as a battlefield. The look copied here selects the scenery when the picture is
    // painted.
    for (const ImageSpec& other : manifest.images)
        if (other.name == image.showsMap && other.look.rfind("map-", 0) == 0)
            image.mapLook = other.look;
    const auto figure = figures.find(image.showsMonster);
    if (image.mapLook.empty() || figure == figures.end()) {
        std::fprintf(stderr, "pack: %s: %s is no battlefield picture or %s no skeleton atlas\n", image.name.c_str(),
            image.showsMap.c_str(), image.showsMonster.c_str());
        return false;
    }
    image.monsterKind = figure->second.kind;
    image.monsterColour = figure->second.colour;
    return true;
}

} // namespace

bool sceneDescription(const SceneSpec& scene, const std::string& descriptionsFolder, std::string& json)
{
    std::vector<uint8_t> text;
    if (!readFile(descriptionsFolder + "/" + scene.description, text))
        return false;
    json.assign(text.begin(), text.end());
    // Finding nothing to replace is an error, as the scene would otherwise go out showing the
    // wrong picture. The output string already holds the unchanged text then, so callers must heed
    // the result.
    if (!scene.pictureIn.empty() && !showPictureAs(json, scene.pictureIn, scene.pictureAs)) {
        std::fprintf(stderr, "pack: %s: %s shows no picture \"%s\" to show as \"%s\"\n", scene.name.c_str(),
            scene.description.c_str(), scene.pictureIn.c_str(), scene.pictureAs.c_str());
        return false;
    }
    return true;
}

bool buildPack(const Manifest& manifest, const std::string& descriptionsFolder, const std::string& assetsFolder,
               const std::string& outFolder, const std::string& key, const std::string& fontPattern)
{
    // This face goes only to the bitmap fonts; the second painter below serves pictures, sheets
    // and the layout check. If either cannot be opened, the build stops before writing anything.
    std::unique_ptr<TextPainter> painter = TextPainter::open(fontPattern);
    if (!painter) return false;
    // Captions are Chinese: a face that has those glyphs.
    std::unique_ptr<TextPainter> words = TextPainter::open(kCaptionFont);
    if (!words)
        return false;
    bool ok = true;
    // Each caption table is read once and kept under its name. An unreadable one is kept as an
    // empty map, so every picture that relies on it is reported.
    std::map<std::string, std::map<std::string, std::string>> tables;
    DrawnPictures drawn;
    const std::map<std::string, Figure> figures = atlasFigures(assetsFolder + "/skeletons.json");
    // The loop takes a copy because the shown map, the monster and the caption are filled in per
    // image, while the manifest stays constant.
    for (ImageSpec image : manifest.images) {
        if (!resolveShown(image, manifest, figures)) {
            ok = false;
            continue;
        }
        if (!image.captionTable.empty()) {
            auto table = tables.find(image.captionTable);
            if (table == tables.end())
                table =
                    tables.emplace(image.captionTable, captionsOfTable(assetsFolder + "/" + image.captionTable)).first;
            // A caption with "%s" is a pattern: "Level %s" with number 3 looks up "#3" and becomes
            // "Level Fort" if that row says Fort. Without the mark the picture's own file name is
            // looked up, and the row's text replaces the whole caption.
            const size_t named = image.caption.find("%s");
            const auto row =
                table->second.find(named == std::string::npos ? image.name : "#" + std::to_string(image.number));
            if (row == table->second.end()) {
                std::fprintf(stderr, "pack: %s: no row of %s names it, so it has no caption\n", image.name.c_str(),
                    image.captionTable.c_str());
                ok = false;
                continue;
            }
            if (named == std::string::npos)
                image.caption = row->second;
            else
                image.caption.replace(named, 2, row->second);
        }
        // The call stands to the left of "&& ok", so it runs even after an earlier failure; the
        // other way round, the first error would stop all later writing. The loops below keep this
        // order.
        ok = writeImage(image, *words, outFolder + "/" + image.name, &drawn) && ok;
    }
    for (const SheetSpec& sheet : manifest.sheets)
        ok = writeSheet(sheet, *words, outFolder, &drawn) && ok;
    // A picture declared plain that is drawn after all: the declaration no longer says why.
    for (const auto& [name, picture] : drawn)
        if (!picture.plain.empty() && !picture.flat) {
            std::fprintf(stderr, "pack: %s is declared plain (%s) but is drawn: leave the declaration out\n",
                name.c_str(), picture.plain.c_str());
            ok = false;
        }
    for (const FontSpec& font : manifest.fonts) ok = writeFont(font, *painter, outFolder) && ok;
    for (const SoundSpec& sound : manifest.sounds) ok = writeSound(sound, outFolder + "/" + sound.name) && ok;
    // The pointers refer to elements of the manifest, which does not change during the build.
    std::map<std::string, const SceneSpec*> scenesByName;
    for (const SceneSpec& scene : manifest.scenes)
        scenesByName[scene.name] = &scene;
    // Lets the layout check fetch another scene by its output name. Going through sceneDescription
    // means it sees that scene with its picture already replaced, just as it is written. An
    // unknown name gives false.
    const SceneSource embedded = [&](const std::string& file, std::string& json) {
        const auto found = scenesByName.find(file);
        return found != scenesByName.end() && sceneDescription(*found->second, descriptionsFolder, json);
    };
    for (const SceneSpec& scene : manifest.scenes) {
        scenewriter::Document document;
        std::string error, json;
        if (!sceneDescription(scene, descriptionsFolder, json)) {
            ok = false;
        } else if (!scenewriter::documentFromJson(json, document, error)) {
            std::fprintf(stderr, "pack: %s: %s\n", scene.description.c_str(), error.c_str());
            ok = false;
        } else {
            // A non-empty layoutUnchecked skips the check for this scene. Otherwise the scene is
            // checked with the places from the screen flow added to its own.
            const std::vector<std::string> faults = scene.layoutUnchecked.empty()
                ? checkSceneLayout(withScreenFlow(scene), json, drawn, embedded, *words)
                : std::vector<std::string>{};
            for (const std::string& fault : faults) {
                std::fprintf(stderr, "pack: %s (%s)\n", fault.c_str(), scene.description.c_str());
                ok = false;
            }
            // Layout faults do not hold the file back: it is still written, but the build as a
            // whole returns false.
            ok = writeFile(outFolder + "/" + scene.name, scenewriter::writeDocument(document)) && ok;
        }
    }
    for (const std::string& name : manifest.copies) {
        std::vector<uint8_t> bytes;
        // A failed read skips the write, so no empty file stands in for a missing asset.
        ok = readFile(assetsFolder + "/" + name, bytes) && writeFile(outFolder + "/" + name, bytes) && ok;
    }
    for (const std::string& name : manifest.encrypted) {
        std::vector<uint8_t> bytes;
        if (!readFile(assetsFolder + "/" + name, bytes)) {
            ok = false;
            continue;
        }
        // An empty result means that nothing could be sealed; it is reported, counts as a failure
        // and leaves no file written.
        const std::vector<uint8_t> sealed = sealResource(bytes, key);
        if (sealed.empty()) std::fprintf(stderr, "pack: %s is empty and cannot be sealed\n", name.c_str());
        ok = !sealed.empty() && writeFile(outFolder + "/" + name, sealed) && ok;
    }
    return ok;
}

}  // namespace pack
