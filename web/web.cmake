# SPDX-FileCopyrightText: 2023-2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (Emscripten, Qt for WebAssembly). Each of its programs
# takes the start-up piece and the faces the window names: Liberation's,
# from Debian's fonts-liberation, unaltered files preloaded into the page's
# own file system beside the program. The zip (cpack -G ZIP in the build
# tree) holds a folder that any static web server serves: the page, its
# manifest and service worker, the program, its loader, its faces, their
# licence, the icons, and the notices of all of it in Lizenzen/.

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(face_dir /usr/share/fonts/truetype/liberation)
set(web_faces)
foreach(face LiberationSans-Regular LiberationMono-Bold LiberationSerif-BoldItalic)
    if(NOT EXISTS ${face_dir}/${face}.ttf)
        message(FATAL_ERROR "${face_dir}/${face}.ttf is missing: the browser build needs Debian's fonts-liberation")
    endif()
    list(APPEND web_faces ${face_dir}/${face}.ttf)
endforeach()

function(perforon_in_browser target)
    target_sources(${target} PRIVATE ${web_dir}/startup.cpp)
    foreach(face IN LISTS web_faces)
        get_filename_component(name ${face} NAME)
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${face}@/faces/${name}")
    endforeach()
endfunction()

# Asyncify instruments every function but the leaves in the list: a box can
# wait below any route to it. Linked with asyncify's own checks, a leaf
# found below a box's loop stops the program with "unreachable" instead of
# running on in memory it has freed. 64 KiB hold the frames saved while a
# box waits, with nearly every frame instrumented.
set(asyncify_remove ${web_dir}/asyncify-remove.txt)
function(perforon_asyncify target)
    target_link_options(${target} PRIVATE "-sASYNCIFY_REMOVE=@${asyncify_remove}"
        "SHELL:-sBINARYEN_EXTRA_PASSES=--pass-arg=asyncify-asserts" -sASYNCIFY_STACK_SIZE=65536)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asyncify_remove})
endfunction()

perforon_in_browser(perforon)
perforon_asyncify(perforon)
# Screen readers read the program's windows through the page's own elements;
# the operator's input waits while a closed box's loop is waking.
target_sources(perforon PRIVATE ${web_dir}/screenreader.cpp ${web_dir}/wakeup.cpp
    ${web_dir}/inputhold.cpp)
target_link_libraries(perforon PRIVATE Qt6::GuiPrivate)

# The bare window the page benchmark sets beside Perforon.
qt_add_executable(barewindow EXCLUDE_FROM_ALL ${web_dir}/barewindow.cpp)
target_link_libraries(barewindow PRIVATE Qt6::Widgets)
perforon_in_browser(barewindow)

set(page_files
    ${web_dir}/index.html
    ${web_dir}/manifest.webmanifest
    ${PROJECT_SOURCE_DIR}/ui/icons/perforon-32.png
    ${PROJECT_SOURCE_DIR}/ui/icons/perforon-192.png
    ${PROJECT_SOURCE_DIR}/ui/icons/perforon-256.png
    ${PROJECT_SOURCE_DIR}/ui/icons/perforon-512.png)
set(program_files
    $<TARGET_FILE_DIR:perforon>/perforon.js
    $<TARGET_FILE_DIR:perforon>/perforon.wasm
    $<TARGET_FILE_DIR:perforon>/perforon.data
    $<TARGET_FILE_DIR:perforon>/qtloader.js)
install(FILES ${page_files} ${program_files} DESTINATION .)
install(FILES ${web_dir}/FACES.txt DESTINATION faces)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION faces RENAME fonts-liberation-copyright.txt)
include(${PROJECT_SOURCE_DIR}/packaging/notices.cmake)
perforon_build_record(.)
# Once the folder holds everything else: the service worker, with the
# checksums of all of it but the SPDX document, which names the worker with
# its own checksum and so is written again after it, with the same notices.
perforon_notices(${web_dir}/components.json)
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -DFOLDER=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}
    -DTEMPLATE=${web_dir}/serviceworker.js -P ${web_dir}/serviceworker.cmake COMMAND_ERROR_IS_FATAL ANY)")
perforon_notices(${web_dir}/components.json)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME perforon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME perforon-${PROJECT_VERSION}-web)
include(CPack)
