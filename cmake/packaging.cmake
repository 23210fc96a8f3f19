# The packages people install: a Debian package (cpack -G DEB) from a Linux
# build and an NSIS installer for 64-bit Windows (cpack -G NSIS, makensis of
# Debian's nsis) from the 64-bit mingw-w64 build. scripts/package.sh makes
# both; tests/package/ installs them.
#
# Included before the source folders: on Windows the programs go to the top of
# the install folder (C:\Program Files\Korvane), beside the uninstaller.

set(KORVANE_PACKAGE_CONTACT "BrinlowSoft <packages@brinlowsoft.example>")

# Libraries the programs load at run time only when they are there, and the
# desktop helpers the window calls: recommended, not required, so that a
# server without a desktop installs a small set. Libraries linked as usual are
# found by dpkg-shlibdeps and go to Depends on their own.
# The ID lists name PCI and USB devices and monitor makers in the device
# sections.
set(KORVANE_DEB_RECOMMENDS
    libx11-6 libx11-xcb1 libxrandr2 libegl1 libcups2 libglib2.0-0 libfontconfig1 libblkid1 librpm9
    xdg-utils pci.ids usb.ids hwdata)

set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR BrinlowSoft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KORVANE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report of everything known about this computer")
# Debian shows the description as it is: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Korvane gathers, in one pass, everything that can be learned about the
computer it runs on (identity, operating system, firmware and hardware from
the SMBIOS table, processor, memory, network, drives, screen, printers,
software, processes and fonts) and writes it into a plain-text report of 36
titled sections, optionally with an HTML copy.

This package has the desktop window, korvane, and the command-line front
end, korvane-report, for headless machines and scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Korvane)
set(CPACK_STRIP_FILES ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CMAKE_INSTALL_BINDIR .)
  # The MIT licence asks for its notice in every copy.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

  set(CPACK_GENERATOR NSIS)
  # A 64-bit installer (Debian's nsis has the amd64 stubs): the 64-bit Program
  # Files folder and the 64-bit registry without redirection.
  set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/packaging/windows/makensis-amd64.sh)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_PACKAGE_NAME Korvane)
  set(CPACK_NSIS_DISPLAY_NAME Korvane)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Korvane)
  set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
  set(CPACK_NSIS_INSTALLED_ICON_NAME korvane.exe)
  # The Start-menu entry starts the window in the user's Documents folder
  # (the shell expands the variable when it starts the program): started in
  # Program Files, its first report would be denied there. CreateShortCut
  # takes $OUTDIR as the link's working folder; StrCpy sets it without making
  # a folder of that name. (Single quotes and doubled backslashes:
  # CPackConfig.cmake holds the text as a quoted argument of its own.)
  set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  StrCpy $OUTDIR '%USERPROFILE%\\Documents'
  CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Korvane.lnk' '$INSTDIR\\korvane.exe'
  SetOutPath '$INSTDIR']=])
  set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete '$SMPROGRAMS\\$MUI_TEMP\\Korvane.lnk']=])
  # MIT asks for no agreement; the licence is installed beside the programs.
  set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
  # An older version is removed first (silently under /S).
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
  # The installer asks for administrator rights (Program Files and HKLM need
  # them) and nothing else; as administrator it writes its folder key under
  # HKLM, never the window's options under HKCU.
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_NAME korvane)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  list(JOIN KORVANE_DEB_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

  # Documentation as Debian wants it: compressed manual pages and changelog,
  # the licence as a machine-readable copyright file. Made at configure time,
  # so no build target is needed for them.
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/korvane)
  set(out ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${out})

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
  endif()
  set(KORVANE_COPYRIGHT ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" licence)
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " KORVANE_LICENSE_TEXT " ${licence}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${out}/copyright @ONLY)

  string(TIMESTAMP KORVANE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${out}/changelog @ONLY)

  set(gzipped ${out}/changelog)
  foreach(page ${PROJECT_SOURCE_DIR}/src/cli/korvane-report.1 ${PROJECT_SOURCE_DIR}/src/app/desktop/korvane.1
               ${PROJECT_SOURCE_DIR}/README.md)
    get_filename_component(name ${page} NAME)
    configure_file(${page} ${out}/${name} COPYONLY)
    list(APPEND gzipped ${out}/${name})
  endforeach()
  foreach(file IN LISTS gzipped)
    execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  install(FILES ${out}/korvane-report.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(KORVANE_BUILD_GUI)
    install(FILES ${out}/korvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  install(FILES ${out}/copyright ${out}/changelog.gz ${out}/README.md.gz DESTINATION ${doc_dir})
  # Shell completion for bash and zsh, made by the built program from its own
  # option list and section table, so that a new section needs no script
  # edit. Installed where each shell looks for a command's completion.
  set(completions ${CMAKE_BINARY_DIR}/completions)
  add_custom_command(
    OUTPUT ${completions}/korvane-report ${completions}/_korvane-report
    COMMAND ${CMAKE_COMMAND} -E make_directory ${completions}
    COMMAND sh -c "\"$1\" --completion bash >\"$2\" && \"$1\" --completion zsh >\"$3\"" sh
            $<TARGET_FILE:korvane-report> ${completions}/korvane-report ${completions}/_korvane-report
    DEPENDS korvane-report
    COMMENT "Making the shell completion of korvane-report"
    VERBATIM)
  add_custom_target(korvane_completions ALL DEPENDS ${completions}/korvane-report ${completions}/_korvane-report)
  install(FILES ${completions}/korvane-report DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${completions}/_korvane-report DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME korvane)
  # The hourly metrics for the node exporter's textfile collector. Installed,
  # not enabled: the package has no maintainer scripts that would start it
  # (systemctl enable --now korvane-metrics.timer does).
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/systemd/korvane-metrics.service
                ${PROJECT_SOURCE_DIR}/packaging/debian/systemd/korvane-metrics.timer
          DESTINATION lib/systemd/system)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS prometheus-node-exporter)

  # Debian's hardening flags for the packaged programs of an optimised build
  # (stack protector, fortified functions, read-only relocations bound now).
  find_program(KORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(KORVANE_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release")
    set(flag_targets CPPFLAGS CMAKE_CXX_FLAGS CPPFLAGS CMAKE_C_FLAGS CXXFLAGS CMAKE_CXX_FLAGS CFLAGS CMAKE_C_FLAGS
                     LDFLAGS CMAKE_EXE_LINKER_FLAGS LDFLAGS CMAKE_SHARED_LINKER_FLAGS)
    while(flag_targets)
      list(POP_FRONT flag_targets kind target)
      execute_process(COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${KORVANE_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      set(${target} "${${target}} ${flags}")
    endwhile()
  endif()
endif()

include(CPack)
