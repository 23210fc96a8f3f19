# Fails when a file under src/ includes a header from a folder its layer may
# not use. Run as: cmake -DSOURCE_DIR=<repository> -P check_include_rules.cmake
#
# The rules, one line per layer: "<folder>: <folders it must not include>".
# docs/architecture.md explains them.
set(KORVANE_INCLUDE_RULES
  "text: smbios report platform cli app"
  "smbios: report platform cli app"
  "edid: text smbios report platform cli app"
  "platform: report cli app"
  "report: platform/linux platform/windows platform/x86 cli app"
  "cli: app platform/linux platform/windows platform/x86"
  "app: cli platform/linux platform/windows platform/x86"
  "platform/linux: platform/windows"
  "platform/windows: platform/linux"
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src ${SOURCE_DIR}/src)
file(GLOB_RECURSE files RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
set(violations 0)
foreach(file IN LISTS files)
  file(STRINGS ${src}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(NOT includes)
    continue()
  endif()
  foreach(rule IN LISTS KORVANE_INCLUDE_RULES)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${rule}")
    set(folder ${CMAKE_MATCH_1})
    separate_arguments(forbidden UNIX_COMMAND "${CMAKE_MATCH_2}")
    string(FIND "${file}" "${folder}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      foreach(banned IN LISTS forbidden)
        string(FIND "${header}" "${banned}/" hit)
        if(hit EQUAL 0)
          message(SEND_ERROR "src/${file} includes \"${header}\": ${folder}/ may not include ${banned}/")
          math(EXPR violations "${violations} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) cross a layer boundary")
endif()
