# Installing the suite: the programs and tools in bin/ (beside one another,
# where they find each other as they do in the build's bin/), the manual pages,
# the demo configuration and data under share/morvan-tools/demo, the docs under
# share/doc/morvan-tools; and a Debian package of all that (cpack -G DEB).

install(TARGETS FORMPNT RPTPROC RPTMAKE CODEBANK trum rptgen designtext
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, from their scdoc sources in docs/man/.
find_program(SCDOC scdoc)
if(SCDOC)
  set(man_pages)
  file(GLOB man_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1.scd)
  foreach(source ${man_sources})
    get_filename_component(page ${source} NAME_WLE)  # FORMPNT.1
    set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "\"$1\" < \"$2\" | gzip -9n > \"$3\"" sh ${SCDOC} ${source} ${out}
      DEPENDS ${source}
      COMMENT "Manual page ${page}"
      VERBATIM)
    list(APPEND man_pages ${out})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc not found: the manual pages are neither built nor installed")
endif()

# The demo directory as scripts/demo makes it: demo/ with its data built.
set(demo_dir ${CMAKE_BINARY_DIR}/share/demo)
file(GLOB_RECURSE demo_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*)
add_custom_command(
  OUTPUT ${demo_dir}/FD01
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/demo -DTARGET=${demo_dir}
          -DBIN=$<TARGET_FILE_DIR:designtext> -P ${CMAKE_SOURCE_DIR}/cmake/make_demo_dir.cmake
  DEPENDS ${demo_sources} designtext ${CMAKE_SOURCE_DIR}/cmake/make_demo_dir.cmake
  COMMENT "Demo directory for installing")
add_custom_target(demo_data ALL DEPENDS ${demo_dir}/FD01)
install(DIRECTORY ${demo_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvan-tools/demo)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "man" EXCLUDE)

set(CPACK_PACKAGE_NAME morvan-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "MORVAN·DB tools maintainers <morvan-tools@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terminal tools for building xBase applications")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "FORMPNT paints data-entry screens from a data dictionary, RPTPROC attaches\n"
       "statements to the fields of a report, RPTMAKE generates report programs and\n"
       "CODEBANK keeps a library of checked statement routines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
