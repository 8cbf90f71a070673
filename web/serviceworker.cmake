# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker into the page's folder, with the SHA-256
# of each file there and the build's name from all of them:
#     cmake -DFOLDER=<the page's folder> -DTEMPLATE=web/serviceworker.js -P web/serviceworker.cmake
# The install step runs it once the folder holds everything else.

file(GLOB_RECURSE paths RELATIVE ${FOLDER} ${FOLDER}/*)
# Not itself, nor the SPDX document, which names the worker with its checksum.
list(REMOVE_ITEM paths serviceworker.js Lizenzen/perforon.spdx.json)
list(SORT paths)
set(entries)
set(all "")
foreach(path IN LISTS paths)
    file(SHA256 ${FOLDER}/${path} sum)
    list(APPEND entries "    \"${path}\": \"${sum}\"")
    string(APPEND all "${sum}  ${path}\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING ${build} 0 16 PERFORON_BUILD)
list(JOIN entries ",\n" joined)
set(PERFORON_FILES "{\n${joined}\n}")
configure_file(${TEMPLATE} ${FOLDER}/serviceworker.js @ONLY)
