#include "PlaceholderWriter.h"

#include <cstdio>
#include <fstream>

#include <png.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace skelwriter {

namespace {

constexpr int kCell = 16;  // pixels per region

// Region names in page order: the body, each bar, each skin's mark.
std::vector<std::string> regionNames(const PlaceholderSkeleton& s) {
    std::vector<std::string> names = {"body"};
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth > 0) names.push_back("bar_" + b.name);
    }
    for (const std::string& skin : s.skins) names.push_back("mark_" + skin);
    return names;
}

uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

void colourOf(const std::string& key, uint8_t rgb[3]) {
    const uint32_t h = hashOf(key);
    for (int i = 0; i < 3; ++i) rgb[i] = uint8_t(64 + ((h >> (i * 8)) & 0xff) % 160);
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
    const std::vector<std::string> regions = regionNames(s);
    std::string text = "# placeholder atlas of " + s.name + ".json\n";
    text += "page " + atlas + ".png " + std::to_string(kCell * int(regions.size())) + " " + std::to_string(kCell) + "\n";
    for (size_t i = 0; i < regions.size(); ++i) {
        text += "region " + regions[i] + " " + std::to_string(kCell * int(i)) + " 0 " + std::to_string(kCell) + " " +
                std::to_string(kCell) + "\n";
    }
    return text;
}

Picture atlasPicture(const PlaceholderSkeleton& s, const std::string& atlas) {
    const std::vector<std::string> regions = regionNames(s);
    Picture p;
    p.width = kCell * int(regions.size());
    p.height = kCell;
    p.rgba.assign(size_t(p.width) * size_t(p.height) * 4, 0);
    for (size_t r = 0; r < regions.size(); ++r) {
        uint8_t rgb[3];
        // The body takes the atlas's colour, so atlases of one skeleton tell apart.
        colourOf(regions[r] == "body" ? atlas : regions[r], rgb);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool edge = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
                uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(kCell) * r + size_t(x)) * 4];
                for (int c = 0; c < 3; ++c) px[c] = edge ? uint8_t(rgb[c] / 2) : rgb[c];
                px[3] = 255;
            }
        }
    }
    return p;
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
