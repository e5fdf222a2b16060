// Small skeletons shared by the kit's tests.
#pragma once

#include <memory>
#include <string>

#include "skel/Atlas.h"
#include "skel/SkeletonData.h"
#include "skel/SkeletonJson.h"

namespace skeltest {

// root -> arm (10 right, turned 90) -> hand (5 along the arm); a body slot on the root and a
// hand slot; a skin "red" with its own fist; events; animations for pose and report tests.
inline const char* kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "length": 5},
    {"name": "hand", "parent": "arm", "x": 5}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "hand", "attachment": "fist", "color": "ff8000ff"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 4, "height": 2}},
      "hand": {"fist": {"width": 1, "height": 1}, "open": {"width": 3, "height": 1}}
    },
    "red": {"hand": {"fist": {"region": "fist_red", "width": 2, "height": 2}}}
  },
  "events": {
    "stop": {},
    "run": {},
    "fireMonster": {"int": 3, "float": 1.5, "string": "boom"}
  },
  "animations": {
    "walk": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0, "name": "stop"}, {"time": 0.5, "name": "run"}, {"time": 1, "name": "fireMonster", "int": 7}]
    },
    "Attack": {
      "bones": {"hand": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": -4}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]
      }},
      "slots": {
        "body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]},
        "hand": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.5, "name": null}]}
      }
    },
    "spin": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 170, "curve": "stepped"}, {"time": 0.25, "angle": 170}, {"time": 1, "angle": -170}]}}
    },
    "dead": {"duration": 0.5},
    "Dead": {"duration": 2}
  }
})";

// A page line gives a name, width and height, and a region line a name, x, y, width and height on
// the page above it. The names body, fist and open match the rig's attachment names; fist_red is
// reached through the red skin's region key. "open" ends exactly at the first page's right edge
// (48 + 16 = 64), and fist_red fills the second page. The variable is inline so that several test
// sources can include it and still link.
inline const char* kRigAtlas =
    "# two pages\n"
    "page rig.png 64 32\n"
    "region body 0 0 32 16\n"
    "region fist 32 0 16 16\n"
    "region open 48 0 16 16\n"
    "page rig2.png 16 16\n"
    "region fist_red 0 0 16 16\n";

// Reads at the reader's default scale. On failure the result is null and the error text is lost
// with the local reader, so a test that needs the reason must make its own. The atlas is passed as
// a plain pointer and stays the caller's: keep it alive as long as data whose attachments point at
// its regions.
inline std::unique_ptr<skel::SkeletonData> readRig(const skel::Atlas* atlas = nullptr) {
    skel::SkeletonJson json(atlas);
    return json.readSkeletonData(kRig, "rig.json");
}

}  // namespace skeltest
