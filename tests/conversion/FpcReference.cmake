# Builds Free Pascal's reference converter (reference/formconv_ref.pas) into
# the build folder when fpc is there. Sets <out_var> to the program's path, or
# to an empty string without fpc; <target> is the custom target to depend on.
function(velkar_fpc_reference target out_var)
  find_program(VELKAR_FPC fpc)
  if(NOT VELKAR_FPC)
    set(${out_var} "" PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fpc_reference)
  set(source ${CMAKE_SOURCE_DIR}/tests/conversion/reference/formconv_ref.pas)
  set(program ${dir}/formconv_ref)
  add_custom_command(OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VELKAR_FPC} -O2 -v0 -FE${dir} -FU${dir} -o${program} ${source}
    DEPENDS ${source}
    COMMENT "Building Free Pascal's reference form converter"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${program})
  set(${out_var} ${program} PARENT_SCOPE)
endfunction()
