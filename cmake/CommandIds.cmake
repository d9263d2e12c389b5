# Named command ids, generated from tables of lines "id~name": the command table
# (resources/Commands.txt) and the commands it leaves without a name
# (resources/UnnamedCommands.txt). qm_generate_command_ids(<target> <file>...) writes
# "embedded/CommandIds.h" with one constant per line and makes it visible to <target> and
# every target that uses it.
#
# A constant is "kCmd" followed by the command's English name in upper camel case:
#   - "%s" placeholders are dropped;
#   - an apostrophe or a parenthesised letter run inside a word joins the word
#     ("Don't" -> "Dont", "heading(s)" -> "headings");
#   - a dot or slash between two digits becomes "_" ("1.5" -> "1_5", "1/4" -> "1_4");
#   - every other character that is not a letter, digit or "_" separates words, and each
#     word starts with a capital.
# A name that several commands share takes the id after it on every one of them
# ("Find" 3640 and 4230 give kCmdFind3640 and kCmdFind4230), so no constant depends on
# which of them comes first.
#
# Run as a script (cmake -P) the same file writes that header.

include(${CMAKE_CURRENT_LIST_DIR}/IdentifierWords.cmake)

if(CMAKE_SCRIPT_MODE_FILE)
    set(lines "")
    foreach(input IN LISTS INPUTS)
        file(STRINGS "${input}" input_lines ENCODING UTF-8)
        list(APPEND lines ${input_lines})
    endforeach()
    set(entries "")
    set(entry 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "^;" OR NOT line MATCHES "^([0-9]+)~(.+)$")
            continue()
        endif()
        set(id ${CMAKE_MATCH_1})
        set(name "${CMAKE_MATCH_2}")
        string(REPLACE "%s" "" words "${name}")
        qm_identifier_words(words "${words}")
        string(JOIN "" ident ${words})
        if(ident STREQUAL "")
            message(FATAL_ERROR "command ${id} has no name to make a constant of")
        endif()
        math(EXPR entry "${entry} + 1")
        list(APPEND entries ${entry})
        set(id_${entry} ${id})
        set(ident_${entry} ${ident})
        set(name_${entry} "${name}")
        math(EXPR uses_${ident} "${uses_${ident}} + 1")
    endforeach()

    string(CONCAT out "#pragma once\n// Generated from Commands.txt and UnnamedCommands.txt: one constant per command,\n"
            "// named after its English name (see cmake/CommandIds.cmake for the rule).\n#include <cstdint>\n\n"
            "using TCommandId = int32_t;\n\n")
    foreach(entry IN LISTS entries)
        set(id ${id_${entry}})
        set(ident ${ident_${entry}})
        if(uses_${ident} GREATER 1)
            string(APPEND ident ${id})
        endif()
        string(APPEND out "constexpr TCommandId kCmd${ident} = ${id}; // ${name_${entry}}\n")
    endforeach()
    file(WRITE "${OUTPUT}.tmp" "${out}")
    file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
    return()
endif()

set(QM_COMMAND_IDS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(qm_generate_command_ids target)
    set(dir ${CMAKE_BINARY_DIR}/embedded)
    set(header ${dir}/embedded/CommandIds.h)
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} "-DINPUTS=${ARGN}" -DOUTPUT=${header}
                -P ${QM_COMMAND_IDS_SCRIPT}
        DEPENDS ${ARGN} ${QM_COMMAND_IDS_SCRIPT} ${QM_IDENTIFIER_WORDS_SCRIPT}
        COMMENT "Naming the command ids"
        VERBATIM)
    target_sources(${target} PRIVATE ${header})
    target_include_directories(${target} PUBLIC ${dir})
endfunction()
