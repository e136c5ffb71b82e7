# ordax_add_test(NAME name SOURCES ... [LIBS ...] [LABELS ...])
# One test executable is one CTest test; it gets its own database cloned from the template
# (see tests/support) the first time it asks for one.
function(ordax_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ordax_test_support ${T_LIBS} GTest::gtest GTest::gmock)
  if(TARGET ordax_test_pch)
    ordax_precompiled_headers(${T_NAME} FROM ordax_test_pch)
    # A suite's moc unit is nearly always empty: loading the precompiled header there would cost
    # more than the unit itself.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORDAX_TEST_NAME=${T_NAME}"
    TIMEOUT 600)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# Precompiled headers: the Qt and standard headers nearly every source of ours includes. One
# header is precompiled for the libraries and one for the test suites; every other target reuses
# one of the two (they share the compile flags), so the cost is paid twice per build.
set(ORDAX_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <string> <string_view> <vector>
  <QtCore/QDate> <QtCore/QDateTime> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString>
  <QtCore/QStringList> <QtCore/QVariant> <QtGui/QColor> <QtGui/QFont> <QtGui/QKeyEvent> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QBoxLayout> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
  <QtWidgets/QDialog> <QtWidgets/QGridLayout> <QtWidgets/QHeaderView> <QtWidgets/QLabel>
  <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QToolButton>
  <QtWidgets/QWidget>)

# ordax_precompiled_headers(target FROM producer): target reuses producer's precompiled header.
# ordax_precompiled_headers(target): target precompiles the list above for others to reuse.
function(ordax_precompiled_headers target)
  if(NOT ORDAX_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "FROM" "EXTRA" ${ARGN})
  if(P_FROM)
    target_precompile_headers(${target} REUSE_FROM ${P_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${ORDAX_PCH_HEADERS} ${P_EXTRA})
  endif()
endfunction()
