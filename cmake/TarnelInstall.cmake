# Install step (cmake --install <build> --prefix <prefix>): the program with
# everything it loads or starts from its own folder, and its registration with
# the desktop: an entry that opens system files, the program's icon and the
# file type of systems.
#   bin/                      the program, the script runner, the SysML converter, and the
#                             console programs: the launcher and the test agent of the bus,
#                             the database agent, the UML converter
#   bin/plugins/              the plug-ins the program looks for beside itself
#   lib/                      the framework and component libraries, the bus library
#   share/applications/, share/mime/packages/, share/icons/hicolor/scalable/apps/

set(TARNEL_INSTALL_PROGRAMS Orvalink-Tarnel orv orvlauncher orvtestagent orvDB)
# Programs that load none of our libraries, so carry no run path.
set(TARNEL_INSTALL_STANDALONE_PROGRAMS orvSysML umlbridge)
set(TARNEL_INSTALL_LIBRARIES TarnelFramework ZqCommon ZqQuick ZqSketchQuick orvalink)
set(TARNEL_INSTALL_PLUGINS CallWatcher Chronoboard HaltRun LaunchRun Modelweave ScoreEngine ScorePanel)

foreach(target IN LISTS TARNEL_INSTALL_PROGRAMS)
    if(TARGET ${target})
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
        install(TARGETS ${target} RUNTIME DESTINATION bin)
    endif()
endforeach()
foreach(target IN LISTS TARNEL_INSTALL_STANDALONE_PROGRAMS)
    if(TARGET ${target})
        install(TARGETS ${target} RUNTIME DESTINATION bin)
    endif()
endforeach()
foreach(target IN LISTS TARNEL_INSTALL_LIBRARIES)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION lib)
endforeach()
foreach(target IN LISTS TARNEL_INSTALL_PLUGINS)
    if(TARGET ${target})
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../../lib")
        install(TARGETS ${target} LIBRARY DESTINATION bin/plugins)
    endif()
endforeach()

set(TARNEL_DESKTOP_DIR "${CMAKE_CURRENT_LIST_DIR}/../src/app/desktop")
install(FILES "${TARNEL_DESKTOP_DIR}/orvalink-tarnel.xml" DESTINATION share/mime/packages)
install(FILES "${TARNEL_DESKTOP_DIR}/orvalink-tarnel.svg" DESTINATION share/icons/hicolor/scalable/apps)
# The entry names the installed program by its full path, known only when installing.
install(CODE "set(TARNEL_DESKTOP_TEMPLATE \"${TARNEL_DESKTOP_DIR}/orvalink-tarnel.desktop.in\")")
install(CODE [[
    set(TARNEL_PROGRAM "\"${CMAKE_INSTALL_PREFIX}/bin/Orvalink-Tarnel\"")
    configure_file("${TARNEL_DESKTOP_TEMPLATE}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/orvalink-tarnel.desktop" @ONLY)
    message(STATUS "Installing: $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/orvalink-tarnel.desktop")
    # The desktop's databases are refreshed for a real installation, not for a staging folder.
    if("$ENV{DESTDIR}" STREQUAL "")
        find_program(TARNEL_UPDATE_MIME_DATABASE update-mime-database)
        if(TARNEL_UPDATE_MIME_DATABASE)
            execute_process(COMMAND "${TARNEL_UPDATE_MIME_DATABASE}" "${CMAKE_INSTALL_PREFIX}/share/mime")
        endif()
        find_program(TARNEL_UPDATE_DESKTOP_DATABASE update-desktop-database)
        if(TARNEL_UPDATE_DESKTOP_DATABASE)
            execute_process(COMMAND "${TARNEL_UPDATE_DESKTOP_DATABASE}" "${CMAKE_INSTALL_PREFIX}/share/applications")
        endif()
    endif()
]])

# What the run command (scripts/run.sh) builds: every program, library and plug-in
# that is installed, and nothing else (no test).
add_custom_target(deliverables)
foreach(target IN LISTS TARNEL_INSTALL_PROGRAMS TARNEL_INSTALL_STANDALONE_PROGRAMS TARNEL_INSTALL_LIBRARIES
                        TARNEL_INSTALL_PLUGINS)
    if(TARGET ${target})
        add_dependencies(deliverables ${target})
    endif()
endforeach()
