# Data files from resources/ are compiled into the program as byte arrays.
# qm_embed_resource(<target> <Name> <file>) adds to <target> a generated source that
# defines `std::string_view embedded::<Name>()`, declared in "embedded/<Name>.h"; the
# bytes are exactly the file's, followed by one NUL that the view does not count.
# The generated source is rebuilt whenever the file changes.
#
# Run as a script (cmake -P) the same file writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
    file(READ "${INPUT}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
           "\\1\n" bytes "${bytes}")
    file(WRITE "${OUTPUT}.tmp"
        "#include \"embedded/${NAME}.h\"\n\n"
        "namespace {\nconst unsigned char data[] = {\n${bytes}0x00};\n}\n\n"
        "std::string_view embedded::${NAME}()\n{\n"
        "    return {reinterpret_cast<const char *>(data), sizeof data - 1};\n}\n")
    file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
    return()
endif()

set(QM_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(qm_embed_resource target name file)
    set(dir ${CMAKE_BINARY_DIR}/embedded)
    set(source ${dir}/embedded/${name}.cpp)
    get_filename_component(file_name ${file} NAME)
    file(CONFIGURE OUTPUT ${dir}/embedded/${name}.h CONTENT
"#pragma once
// Generated from ${file_name}.
#include <string_view>

namespace embedded {
std::string_view ${name}();
}
")
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DNAME=${name}
                -P ${QM_EMBED_SCRIPT}
        DEPENDS ${file} ${QM_EMBED_SCRIPT}
        COMMENT "Embedding ${name}"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
