# Fails when a source file includes upward across the layers. Run as
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
# An include is resolved the way the compiler finds it: next to the including file, then
# below engine/, Classes/ and the tree's root; includes found nowhere (system, generated)
# are not checked.
#
# The rules, lower layer first:
#   realtime/               nothing of engine/, Classes/, online/, app/
#   engine/                 nothing of Classes/, online/, app/
#   engine/math, engine/base  nothing of engine/2d, renderer, label, scenebuilder, ui, extension
#   Classes/                nothing of online/, app/, tools/, tests/
# and between the game's rooms (Classes/<room>/):
#   toolkit/                nothing of another room
#   data/                   no screen and no battle object: toolkit/, shell/'s device facts and
#                           analytics, and waves/ (the plan a level key chooses) only
#   waves/                  data/ and toolkit/ only
#   monsters/, maps/        no screen (screens/, meta/, tutorials/, accounts/, the online
#                           battle's screens in versus/) and nothing of shell/
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(rule_areas "realtime/" "engine/" "engine/math/" "engine/base/" "Classes/" "Classes/toolkit/" "Classes/data/"
  "Classes/waves/" "Classes/monsters/" "Classes/maps/")
set(forbidden_realtime/ "engine/" "Classes/" "online/" "app/")
set(forbidden_engine/ "Classes/" "online/" "app/")
set(forbidden_engine/math/ "engine/2d/" "engine/renderer/" "engine/label/" "engine/scenebuilder/" "engine/ui/" "engine/extension/")
set(forbidden_engine/base/ ${forbidden_engine/math/})
set(forbidden_Classes/ "online/" "app/" "tools/" "tests/")
set(screen_rooms "Classes/screens/" "Classes/meta/" "Classes/tutorials/" "Classes/accounts/")
set(forbidden_Classes/toolkit/ ${screen_rooms} "Classes/battle/" "Classes/maps/" "Classes/monsters/" "Classes/waves/"
  "Classes/versus/" "Classes/shell/" "Classes/data/" "Classes/linux/")
set(forbidden_Classes/data/ ${screen_rooms} "Classes/battle/" "Classes/maps/" "Classes/monsters/" "Classes/versus/"
  "Classes/linux/")
set(forbidden_Classes/waves/ ${forbidden_Classes/data/} "Classes/shell/")
# The online battle's screens; what its local field tells the opponent is no screen.
set(versus_screens "Classes/versus/Battle_MenuLayer.h" "Classes/versus/Battle_PlayerInfoItem.h"
  "Classes/versus/CombatReadinessLayer.h" "Classes/versus/FriendItem.h" "Classes/versus/GameInviteLayer.h"
  "Classes/versus/HudLayer_Battle_1P.h" "Classes/versus/LostConnectLayer.h" "Classes/versus/PVPResultLayer.h"
  "Classes/versus/PVP_InviteAgreeLayer.h" "Classes/versus/SendFriendInviteLayer.h")
set(forbidden_Classes/monsters/ ${screen_rooms} ${versus_screens} "Classes/shell/")
set(forbidden_Classes/maps/ ${forbidden_Classes/monsters/})

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/realtime/*.h" "${ROOT}/realtime/*.cpp" "${ROOT}/realtime/*.c"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/engine/*.c"
  "${ROOT}/Classes/*.h" "${ROOT}/Classes/*.cpp" "${ROOT}/Classes/*.c")
list(SORT sources)

set(violations 0)
foreach(src ${sources})
  file(STRINGS "${ROOT}/${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  if(NOT lines)
    continue()
  endif()
  get_filename_component(src_dir "${src}" DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    set(found "")
    foreach(base "${src_dir}" "engine" "Classes" ".")
      if(EXISTS "${ROOT}/${base}/${inc}" AND NOT IS_DIRECTORY "${ROOT}/${base}/${inc}")
        get_filename_component(abs "${ROOT}/${base}/${inc}" ABSOLUTE)
        file(RELATIVE_PATH found "${ROOT}" "${abs}")
        break()
      endif()
    endforeach()
    if(NOT found)
      continue()
    endif()
    foreach(area ${rule_areas})
      string(FIND "${src}" "${area}" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      foreach(bad ${forbidden_${area}})
        string(FIND "${found}" "${bad}" hit)
        if(hit EQUAL 0)
          message("layering: ${src} includes ${found} (${area} must not include ${bad})")
          math(EXPR violations "${violations} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "layering: ${violations} upward include(s)")
endif()
message("layering: ${ROOT}: no upward include")
