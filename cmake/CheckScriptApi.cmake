# cmake -P: regenerates a committed script API file (MODE empty: the Markdown
# reference; --lua-stubs: the language-server annotations) and compares it with
# the committed one. With EDITOR_SETTINGS, also checks that the editor settings
# file's library entry leads to the annotations' folder.
execute_process(COMMAND ${GENERATOR} ${MODE} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scriptdoc failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${COMMITTED} is out of date: run `cmake --build build --target script_api_docs` and commit it")
endif()

if(EDITOR_SETTINGS)
    file(READ ${EDITOR_SETTINGS} settings)
    string(JSON library ERROR_VARIABLE json_error GET "${settings}" workspace library 0)
    if(json_error)
        message(FATAL_ERROR "${EDITOR_SETTINGS}: no workspace.library entry (${json_error})")
    endif()
    get_filename_component(settings_dir ${EDITOR_SETTINGS} DIRECTORY)
    get_filename_component(library_dir ${library} ABSOLUTE BASE_DIR ${settings_dir})
    get_filename_component(stubs_dir ${COMMITTED} DIRECTORY)
    if(NOT library_dir STREQUAL stubs_dir)
        message(FATAL_ERROR "${EDITOR_SETTINGS} points editors at ${library_dir}, not at ${stubs_dir}")
    endif()
endif()
