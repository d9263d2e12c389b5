# The words a generated constant is named with (cmake/CommandIds.cmake and
# cmake/UITextIds.cmake): an apostrophe or a parenthesised letter run inside a word joins
# the word, a dot or slash between two digits becomes "_", every other character that is
# not an ASCII letter, digit or "_" separates words, and each word starts with a capital.

set(QM_IDENTIFIER_WORDS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(qm_identifier_words out text)
    string(REGEX REPLACE "([A-Za-z])'([A-Za-z])" "\\1\\2" text "${text}")
    string(REGEX REPLACE "([A-Za-z])\\(([A-Za-z]+)\\)" "\\1\\2" text "${text}")
    string(REGEX REPLACE "([0-9])[./]([0-9])" "\\1_\\2" text "${text}")
    string(REGEX MATCHALL "[A-Za-z0-9_]+" words "${text}")
    set(capitalised "")
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        list(APPEND capitalised "${first}${rest}")
    endforeach()
    set(${out} "${capitalised}" PARENT_SCOPE)
endfunction()
