# ordax_add_translations(target CATALOG name DIRECTORY dir)
# Builds dir/<name>_pt.ts, <name>_es.ts and <name>_en.ts (those that exist) into .qm files with
# lrelease and embeds them in the target under ":/i18n/<name>_<lang>.qm", where the language
# dispatcher (platform/ui/language.h) finds them once the catalogue is added to it.
function(ordax_add_translations target)
  cmake_parse_arguments(T "" "CATALOG;DIRECTORY" "" ${ARGN})
  set(ts_files "")
  foreach(lang pt es en)
    if(EXISTS ${T_DIRECTORY}/${T_CATALOG}_${lang}.ts)
      list(APPEND ts_files ${T_DIRECTORY}/${T_CATALOG}_${lang}.ts)
    endif()
  endforeach()
  # The .ts files are written by hand (the source texts are Portuguese); lupdate is not run.
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} "${T_CATALOG}_translations" PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm_files})
endfunction()
