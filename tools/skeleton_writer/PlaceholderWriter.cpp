#include "PlaceholderWriter.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Creatures.h"

#include <cstdio>
#include <fstream>

#include <png.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace skelwriter {

namespace {

// A region's picture is drawn at twice the size it is shown at, up to this many pixels a side.
constexpr float kMostPixels = 256;
constexpr int kMarkCell = 24;

struct RegionPlace {
    std::string name;
    int x = 0, width = 0, height = 0;
};

int regionSide(float shown, float scale) { return std::max(4, int(std::lround(shown * scale))); }

// Regions in page order, left to right: the body, each bar, each skin's mark.
std::vector<RegionPlace> regionPlaces(const PlaceholderSkeleton& s)
{
    std::vector<RegionPlace> places;
    const float bodyScale = std::min(2.0f, kMostPixels / std::max(s.width, s.height));
    places.push_back({"body", 0, regionSide(s.width, bodyScale), regionSide(s.height, bodyScale)});
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth <= 0)
            continue;
        const float scale = std::min(2.0f, kMostPixels / std::max(b.barWidth, b.barHeight));
        places.push_back({"bar_" + b.name, 0, regionSide(b.barWidth, scale), regionSide(b.barHeight, scale)});
    }
    for (const std::string& skin : s.skins)
        places.push_back({"mark_" + skin, 0, kMarkCell, kMarkCell});
    int x = 0;
    for (RegionPlace& p : places) {
        p.x = x;
        x += p.width + 2;
    }
    return places;
}

uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

PlaceholderFigure figureOf(const PlaceholderSkeleton& s, const std::string& atlas)
{
    for (size_t i = 0; i < s.atlases.size(); ++i)
        if (s.atlases[i] == atlas && !s.figures.empty())
            return s.figures[std::min(i, s.figures.size() - 1)];
    return {};
}

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void key(Writer& w, const std::string& k) { w.Key(k.c_str(), rapidjson::SizeType(k.size())); }
void str(Writer& w, const std::string& v) { w.String(v.c_str(), rapidjson::SizeType(v.size())); }
void num(Writer& w, const char* k, double v) {
    w.Key(k);
    w.Double(v);
}

void attachment(Writer& w, const std::string& name, const std::string& region, float x, float y, float width, float height) {
    key(w, name);
    w.StartObject();
    w.Key("region");
    str(w, region);
    num(w, "x", x);
    num(w, "y", y);
    num(w, "width", width);
    num(w, "height", height);
    w.EndObject();
}

}  // namespace

std::string skeletonJson(const PlaceholderSkeleton& s) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 1);
    w.StartObject();

    w.Key("bones");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String("root");
    w.EndObject();
    w.StartObject();
    w.Key("name");
    w.String("body");
    w.Key("parent");
    w.String("root");
    num(w, "y", s.height / 2);
    w.EndObject();
    for (const PlaceholderBone& b : s.bones) {
        w.StartObject();
        w.Key("name");
        str(w, b.name);
        w.Key("parent");
        str(w, b.parent.empty() ? "root" : b.parent);
        num(w, "x", b.x);
        num(w, "y", b.y);
        num(w, "length", b.length);
        w.EndObject();
    }
    w.EndArray();

    w.Key("slots");
    w.StartArray();
    auto slot = [&](const std::string& name, const std::string& bone) {
        w.StartObject();
        w.Key("name");
        str(w, name);
        w.Key("bone");
        str(w, bone);
        w.Key("attachment");
        str(w, name);
        w.EndObject();
    };
    slot("body", "body");
    if (!s.skins.empty()) slot("mark", "body");
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth > 0) slot(b.name, b.name);
    }
    w.EndArray();

    w.Key("skins");
    w.StartObject();
    w.Key("default");
    w.StartObject();
    w.Key("body");
    w.StartObject();
    attachment(w, "body", "body", 0, 0, s.width, s.height);
    w.EndObject();
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth <= 0) continue;
        key(w, b.name);
        w.StartObject();
        attachment(w, b.name, "bar_" + b.name, b.barWidth / 2, 0, b.barWidth, b.barHeight);
        w.EndObject();
    }
    w.EndObject();
    for (const std::string& skin : s.skins) {
        key(w, skin);
        w.StartObject();
        w.Key("mark");
        w.StartObject();
        attachment(w, "mark", "mark_" + skin, 0, s.height * 0.25f, s.width * 0.6f, s.height * 0.25f);
        w.EndObject();
        w.EndObject();
    }
    w.EndObject();

    w.Key("events");
    w.StartObject();
    for (const std::string& e : s.events) {
        key(w, e);
        w.StartObject();
        w.EndObject();
    }
    w.EndObject();

    w.Key("animations");
    w.StartObject();
    for (size_t i = 0; i < s.animations.size(); ++i) {
        const PlaceholderAnimation& a = s.animations[i];
        const float d = a.duration;
        const float lift = s.height * 0.02f * float(1 + i % 3);
        const float tilt = float(1 + i % 5) * ((i % 2) ? -1.0f : 1.0f);
        key(w, a.name);
        w.StartObject();
        num(w, "duration", d);
        w.Key("bones");
        w.StartObject();
        w.Key("body");
        w.StartObject();
        w.Key("translate");
        w.StartArray();
        const float times[3] = {0, d / 2, d};
        for (int k = 0; k < 3; ++k) {
            w.StartObject();
            num(w, "time", times[k]);
            num(w, "x", 0);
            num(w, "y", k == 1 ? lift : 0);
            w.EndObject();
        }
        w.EndArray();
        w.Key("rotate");
        w.StartArray();
        for (int k = 0; k < 3; ++k) {
            w.StartObject();
            num(w, "time", times[k]);
            num(w, "angle", k == 1 ? tilt : 0);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        w.EndObject();
        w.Key("events");
        w.StartArray();
        for (size_t e = 0; e < a.events.size(); ++e) {
            w.StartObject();
            num(w, "time", d * float(e + 1) / float(a.events.size() + 1));
            w.Key("name");
            str(w, a.events[e]);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();

    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::string atlasText(const PlaceholderSkeleton& s, const std::string& atlas) {
    const std::vector<RegionPlace> places = regionPlaces(s);
    int width = 0, height = 0;
    for (const RegionPlace& p : places) {
        width = p.x + p.width;
        height = std::max(height, p.height);
    }
    std::string text = "# atlas of " + s.name + ".json\n";
    text += "page " + atlas + ".png " + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (const RegionPlace& p : places) {
        text += "region " + p.name + " " + std::to_string(p.x) + " 0 " + std::to_string(p.width) + " " +
            std::to_string(p.height) + "\n";
    }
    return text;
}

Picture atlasPicture(const PlaceholderSkeleton& s, const std::string& atlas) {
    const std::vector<RegionPlace> places = regionPlaces(s);
    int width = 0, height = 0;
    for (const RegionPlace& p : places) {
        width = p.x + p.width;
        height = std::max(height, p.height);
    }
    pack::Canvas page(width, height);
    const PlaceholderFigure figure = figureOf(s, atlas);
    pack::Rgba colour;
    pack::parseColour(figure.colour, colour);
    for (const RegionPlace& p : places) {
        pack::Canvas region(p.width, p.height);
        const float w = float(p.width), h = float(p.height);
        if (p.name == "body") {
            // The figure of this atlas: atlases of one skeleton are different creatures.
            pack::drawCreature(region, figure.kind, colour, 0, 0, w, h);
        } else if (p.name.compare(0, 4, "bar_") == 0) {
            pack::drawCreature(region, "barrel", colour, 0, 0, w, h);
        } else {
            // A skin's mark: a badge of its own colour on the figure's chest.
            const uint32_t hash = hashOf(p.name);
            const pack::Rgba tint{
                uint8_t(80 + hash % 160), uint8_t(80 + (hash >> 8) % 160), uint8_t(80 + (hash >> 16) % 160), 255};
            pack::paintSolid(
                region, pack::Region::star(w / 2, h / 2, w * 0.46f, w * 0.22f, 5 + int(hash % 3)), tint, 1.5f);
        }
        page.paste(region, p.x, 0);
    }
    Picture picture;
    picture.width = page.width();
    picture.height = page.height();
    picture.rgba = page.pixels();
    return picture;
}

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = path + ": cannot be written";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        *error = path + ": the image could not be encoded";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&picture.rgba[size_t(y) * size_t(picture.width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool ok = std::fclose(file) == 0;
    if (!ok) *error = path + ": cannot be written";
    return ok;
}

bool writePlaceholders(const std::vector<PlaceholderSkeleton>& skeletons, const std::string& folder, std::string* error) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    auto writeText = [&](const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        out.close();
        if (!out) *error = path + ": cannot be written";
        return bool(out);
    };
    for (const PlaceholderSkeleton& s : skeletons) {
        if (!writeText(prefix + s.name + ".json", skeletonJson(s))) return false;
        for (const std::string& atlas : s.atlases) {
            if (!writeText(prefix + atlas + ".atlas", atlasText(s, atlas))) return false;
            if (!writePng(prefix + atlas + ".png", atlasPicture(s, atlas), error)) return false;
        }
    }
    return true;
}

}  // namespace skelwriter
