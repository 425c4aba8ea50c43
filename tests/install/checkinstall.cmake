# Installs the build into PREFIX and checks that the installed program finds
# what it needs: run with -DBUILD=<build folder> -DPREFIX=<empty folder>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

function(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

expect_file(bin/quillmere)
expect_file(bin/runeshim)
expect_file(share/applications/quillmere.desktop)
expect_file(share/icons/hicolor/32x32/apps/quillmere.png)
# The program looks for Runeshim and the sound module in its own folder.
file(REAL_PATH "${PREFIX}/bin/quillmere" program)
get_filename_component(folder "${program}" DIRECTORY)
foreach(beside runeshim libquill_sound.so)
  if(NOT EXISTS "${folder}/${beside}")
    message(FATAL_ERROR "${beside} is not beside the program in ${folder}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/quillmere.desktop" entry)
foreach(line "Desktop Entry]\n" "\nType=Application\n" "\nExec=quillmere\n" "\nIcon=quillmere\n")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# Runeshim runs from bin and answers with its usage.
execute_process(COMMAND "${PREFIX}/bin/runeshim" RESULT_VARIABLE usage OUTPUT_VARIABLE said)
if(NOT usage EQUAL 1 OR NOT said MATCHES "Usage:")
  message(FATAL_ERROR "the installed runeshim did not run: ${usage} ${said}")
endif()
