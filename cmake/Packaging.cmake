# Installing and packaging: `cmake --install` lays Vextor out as a Debian game (the program in
# games/, its assets in share/games/vextor, a desktop entry, an icon and AppStream metainfo), and
# `cpack -G DEB` turns that into vextor_<version>_amd64.deb with dependencies from dpkg-shlibdeps.

set(VEXTOR_INSTALL_ASSETS "share/games/vextor")
install(TARGETS vextor RUNTIME DESTINATION games)
install(DIRECTORY assets/ DESTINATION ${VEXTOR_INSTALL_ASSETS})
install(FILES packaging/vextor.desktop DESTINATION share/applications)
install(FILES packaging/vextor.metainfo.xml DESTINATION share/metainfo)

if(VEXTOR_DESKTOP)
  # The icon is drawn by our own code at build time.
  add_executable(vextor-icon tools/make_icon.cpp)
  target_link_libraries(vextor-icon PRIVATE desktop)
  vextor_warnings(vextor-icon)
  set(VEXTOR_ICON ${CMAKE_BINARY_DIR}/icons/vextor.png)
  add_custom_command(OUTPUT ${VEXTOR_ICON}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
                     COMMAND vextor-icon 256 ${VEXTOR_ICON}
                     DEPENDS vextor-icon
                     COMMENT "Drawing the application icon")
  add_custom_target(vextor-icon-png ALL DEPENDS ${VEXTOR_ICON})
  install(FILES ${VEXTOR_ICON} DESTINATION share/icons/hicolor/256x256/apps)
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vextor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D puzzle game of merging numbered cubes")
set(CPACK_PACKAGE_DESCRIPTION
    "Launch numbered cubes down a lane onto a field; two cubes of the same value that touch merge into one of double the value.")
set(CPACK_PACKAGE_CONTACT "Vextor developers <maintainers@vextor.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese texts need a CJK font; software GL keeps the game running without a GPU driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package test needs dpkg's tools; the sanitizer build is not worth packaging.
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND NOT VEXTOR_SANITIZE)
  add_test(NAME InstalledPackage.RunsHeadlessThroughTheDriver
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/installed_package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstalledPackage.RunsHeadlessThroughTheDriver PROPERTIES LABELS package TIMEOUT 300)
endif()
