# Named UI text ids, generated from the built-in English text catalogue
# (resources/UITexts.txt). qm_generate_ui_text_ids(<target> <file>) writes
# "embedded/UITextIds.h" with one constant per text and makes it visible to <target> and
# every target that uses it.
#
# A constant is "kText" followed by the first six words of the English text in upper camel
# case:
#   - bracketed mark-up names ("[br]", "[b]") and placeholders ("%s", "%d", "%1:s", "%%")
#     separate words and are not words themselves;
#   - "&", which marks the access key, is dropped ("N&o to All" -> "NoToAll");
#   - an apostrophe or a parenthesised letter run inside a word joins the word
#     ("doesn't" -> "doesnt", "page(s)" -> "pages");
#   - a dot or slash between two digits becomes "_" ("1.5" -> "1_5", "1/2" -> "1_2");
#   - every other character that is not an ASCII letter, digit or "_" separates words, and
#     each word starts with a capital.
# Texts whose six words are the same each take further words until they differ, up to
# twelve ("This operation is not possible on footnotes/endnotes" and "... on tables" give
# kTextThisOperationIsNotPossibleOnFootnotes and kTextThisOperationIsNotPossibleOnTables).
# Texts still alike after that keep their six words and take the id after them ("Zoom" 499
# and 510 give kTextZoom499 and kTextZoom510), so no constant depends on which comes first;
# "_" comes between when the words end in a digit. A text without a word is named by its id
# alone (kText1495). An entry "(reserved N)" gets no constant.
#
# Run as a script (cmake -P) the same file writes that header.

include(${CMAKE_CURRENT_LIST_DIR}/IdentifierWords.cmake)

set(QM_TEXT_ID_WORDS 6)
set(QM_TEXT_ID_MOST_WORDS 12)

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_policy(SET CMP0007 NEW) # empty lines stay in the list: they end an entry

    # The file as lines, without comments. While it is a list, the characters a list treats
    # specially stand as @LB@ ("["), @RB@ ("]"), @BS@ ("\\") and @SC@ (";").
    file(READ "${INPUT}" content ENCODING UTF-8)
    string(REPLACE "\r" "" content "${content}")
    string(REGEX REPLACE "(^|\n);[^\n]*" "\\1" content "${content}")
    string(REPLACE "[" "@LB@" content "${content}")
    string(REPLACE "]" "@RB@" content "${content}")
    string(REPLACE "\\" "@BS@" content "${content}")
    string(REPLACE ";" "@SC@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")

    # An entry is an id and its text, on the same line or on the next one.
    set(entries "")
    set(entry 0)
    set(state between)
    foreach(line IN LISTS lines)
        string(REPLACE "@SC@" ";" line "${line}")
        string(REPLACE "@LB@" "[" line "${line}")
        string(REPLACE "@RB@" "]" line "${line}")
        string(REPLACE "@BS@" "\\" line "${line}")
        if(line MATCHES "^[ \t]*$")
            if(NOT state STREQUAL awaiting_text)
                set(state between)
            endif()
        elseif(state STREQUAL between AND line MATCHES "^([0-9]+)[ \t]*(.*)$")
            math(EXPR entry "${entry} + 1")
            list(APPEND entries ${entry})
            set(id_${entry} ${CMAKE_MATCH_1})
            set(text_${entry} "${CMAKE_MATCH_2}")
            if(CMAKE_MATCH_2 STREQUAL "")
                set(state awaiting_text)
            else()
                set(state in_text)
            endif()
        elseif(NOT state STREQUAL between)
            string(APPEND text_${entry} " ${line}")
            set(state in_text)
        endif()
    endforeach()

    # The words of each named text.
    set(named "")
    foreach(entry IN LISTS entries)
        string(STRIP "${text_${entry}}" text)
        set(text_${entry} "${text}")
        if(text MATCHES "^\\(reserved [0-9]+\\)$")
            continue()
        endif()
        string(REGEX REPLACE "\\[[A-Za-z;[]+\\]" " " words "${text}")
        string(REGEX REPLACE "%(%|[0-9]+:[sdg]|[sdg])" " " words "${words}")
        string(REPLACE "&" "" words "${words}")
        qm_identifier_words(words "${words}")
        list(APPEND named ${entry})
        set(words_${entry} "${words}")
        list(LENGTH words word_count_${entry})
        set(taken_${entry} ${QM_TEXT_ID_WORDS})
    endforeach()

    # The names of the first words taken; those several texts share take one more word,
    # until no shared name can grow.
    macro(name_texts)
        foreach(entry IN LISTS named)
            if(word_count_${entry} EQUAL 0)
                set(ident_${entry} ${id_${entry}})
            else()
                list(SUBLIST words_${entry} 0 ${taken_${entry}} taken)
                string(JOIN "" ident_${entry} ${taken})
            endif()
            set(uses_${ident_${entry}} 0)
        endforeach()
        foreach(entry IN LISTS named)
            math(EXPR uses_${ident_${entry}} "${uses_${ident_${entry}}} + 1")
        endforeach()
    endmacro()
    set(grown TRUE)
    while(grown)
        name_texts()
        set(grown FALSE)
        foreach(entry IN LISTS named)
            if(uses_${ident_${entry}} GREATER 1 AND taken_${entry} LESS ${QM_TEXT_ID_MOST_WORDS}
               AND taken_${entry} LESS word_count_${entry})
                math(EXPR taken_${entry} "${taken_${entry}} + 1")
                set(grown TRUE)
            endif()
        endforeach()
    endwhile()

    # Texts still alike go back to their first words and take their id.
    set(alike "")
    foreach(entry IN LISTS named)
        if(uses_${ident_${entry}} GREATER 1)
            list(APPEND alike ${entry})
        endif()
    endforeach()
    foreach(entry IN LISTS alike)
        list(SUBLIST words_${entry} 0 ${QM_TEXT_ID_WORDS} taken)
        string(JOIN "" ident ${taken})
        if(ident MATCHES "[0-9]$")
            string(APPEND ident "_")
        endif()
        set(ident_${entry} "${ident}${id_${entry}}")
    endforeach()

    string(CONCAT out "#pragma once\n// Generated from UITexts.txt: one constant per text, named after its English text\n"
            "// (see cmake/UITextIds.cmake for the rule).\n#include <cstdint>\n\n")
    foreach(entry IN LISTS named)
        set(ident ${ident_${entry}})
        if(DEFINED declared_${ident})
            message(FATAL_ERROR "texts ${declared_${ident}} and ${id_${entry}} both give kText${ident}")
        endif()
        set(declared_${ident} ${id_${entry}})
        # A backslash ending the comment would join the next line to it.
        string(REGEX REPLACE "\\\\+$" "" text "${text_${entry}}")
        string(APPEND out "constexpr int32_t kText${ident} = ${id_${entry}}; // ${text}\n")
    endforeach()
    file(WRITE "${OUTPUT}.tmp" "${out}")
    file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
    return()
endif()

set(QM_UI_TEXT_IDS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(qm_generate_ui_text_ids target catalogue)
    set(dir ${CMAKE_BINARY_DIR}/embedded)
    set(header ${dir}/embedded/UITextIds.h)
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${catalogue} -DOUTPUT=${header}
                -P ${QM_UI_TEXT_IDS_SCRIPT}
        DEPENDS ${catalogue} ${QM_UI_TEXT_IDS_SCRIPT} ${QM_IDENTIFIER_WORDS_SCRIPT}
        COMMENT "Naming the UI text ids"
        VERBATIM)
    target_sources(${target} PRIVATE ${header})
    target_include_directories(${target} PUBLIC ${dir})
endfunction()
