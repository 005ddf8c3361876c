# Writes the build's version source (cmake -P): the project's version, and the commit when the
# sources are a git checkout. configure_file rewrites OUTPUT only when its text changes, so an
# unchanged tree recompiles nothing.
#   -DSOURCE_DIR=... -DPROJECT_VERSION=... -DTEMPLATE=build_version.cpp.in -DOUTPUT=...
set(MTF_COMMIT_TEXT "")
if(EXISTS "${SOURCE_DIR}/.git")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty
                    OUTPUT_VARIABLE commit ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(NOT failed AND commit MATCHES "^[A-Za-z0-9._+-]+$")
      set(MTF_COMMIT_TEXT " (git ${commit})")
    endif()
  endif()
endif()
set(MTF_VERSION_TEXT "${PROJECT_VERSION}${MTF_COMMIT_TEXT}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
