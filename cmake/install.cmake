# `cmake --install` and the .deb: the player's program, what it reads of content/ and the assets, and the desktop
# entry. The programs for developers, the tests and their data stay in the build tree.

# The game looks for its files here, relative to its own folder, when none lie beside it (engine::GameFilesFolder).
set(FERROWIND_INSTALLED_FILES ${CMAKE_INSTALL_DATADIR}/ferrowind)
cmake_path(RELATIVE_PATH FERROWIND_INSTALLED_FILES BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
    OUTPUT_VARIABLE installed_files_from_program)
set_property(SOURCE src/engine/engine.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS FERROWIND_INSTALLED_FILES="${installed_files_from_program}")

# Installing builds nothing: build `ferrowind` first (it brings the assets), rather than every test in the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS ferrowind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# At run time the game reads only templates, records and texts (.json) and shaders (.glsl) from content/; the
# drawings, sound recipes and scores are what the pipeline turned into the assets.
install(DIRECTORY ${FERROWIND_CONTENT_DIR}/ DESTINATION ${FERROWIND_INSTALLED_FILES}/content
    FILES_MATCHING PATTERN "*.json" PATTERN "*.glsl"
    REGEX "/content/(art|music)$" EXCLUDE)
install(DIRECTORY ${FERROWIND_ASSETS_DIR}/ DESTINATION ${FERROWIND_INSTALLED_FILES}/assets
    PATTERN "*.stamp" EXCLUDE)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ferrowind)
# The fonts ship inside the assets, and the soundfont's instruments and the voice are heard in the clips, so
# their licences travel with the game. The packages that bring them to the build machine keep the texts.
foreach(work fonts-cherrybomb fonts-mplus fonts-sil-andika musescore-general-soundfont-small flite)
    find_file(LICENCE_${work} copyright REQUIRED PATHS /usr/share/doc/${work} NO_DEFAULT_PATH)
    install(FILES ${LICENCE_${work}} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ferrowind/licences RENAME ${work})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferrowind)
set(CPACK_PACKAGE_VENDOR "The Ferrowind developers")
set(CPACK_PACKAGE_CONTACT "The Ferrowind developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn-based artillery duels at sea")
set(CPACK_PACKAGE_DESCRIPTION
    "Two columns of five ships trade shots across islands that every blast cuts away. Between battles there are\
 ships to upgrade, weapons to merge and chests to open.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
