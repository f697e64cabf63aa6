# The two libraries of every subsystem folder.
#
#   kovra_engine_library(kovra_X [SOURCES ...] [LINK ...] [PRIVATE_LINK ...])
#     The widget-free engine: by default every .cpp and .h at the top of the
#     calling folder. Links Qt Core, Gui and Sql plus LINK (public) and
#     PRIVATE_LINK. Its folder is on the include path of everything linking it.
#
#   kovra_screens_library(kovra_X_screens [SOURCES ...] [LINK ...] [PRIVATE_LINK ...])
#     The screens: by default every .cpp and .h in the calling folder's
#     screens/ subfolder (or in the calling folder when it is screens/ itself). Links Qt Widgets and PrintSupport plus LINK and
#     PRIVATE_LINK; its folder is on the include path too, so headers are
#     included by bare name wherever they live.
#
# When the whole project has been read, every engine library's link closure
# is checked: an engine that reaches Qt Widgets, Qt PrintSupport (which
# pulls Widgets in) or a screens library stops the configuration. So does an
# engine source that names a widget module in an include
# (<QtWidgets/QWidget>): Qt's base include folder is shared by every module,
# so such an include would compile even without the link.

set(KOVRA_WIDGET_TARGETS Qt6::Widgets Qt::Widgets Qt6::PrintSupport Qt::PrintSupport Qt6::OpenGLWidgets)

function(kovra_engine_library name)
  cmake_parse_arguments(KL "" "" "SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  if(NOT KL_SOURCES)
    file(GLOB KL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${KL_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql ${KL_LINK} PRIVATE ${KL_PRIVATE_LINK})
  set_property(GLOBAL APPEND PROPERTY KOVRA_ENGINE_TARGETS ${name})
endfunction()

function(kovra_screens_library name)
  cmake_parse_arguments(KL "" "" "SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  # Called from the subsystem's folder or from its screens/ folder itself.
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/screens)
  get_filename_component(here ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(here STREQUAL "screens")
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT KL_SOURCES)
    file(GLOB KL_SOURCES CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  endif()
  add_library(${name} STATIC ${KL_SOURCES})
  target_include_directories(${name} PUBLIC ${dir})
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${KL_LINK} PRIVATE ${KL_PRIVATE_LINK})
  set_property(GLOBAL APPEND PROPERTY KOVRA_SCREENS_TARGETS ${name})
endfunction()

# The libraries a target links, directly and through every library it links.
function(_kovra_link_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(NOT imported)
      get_target_property(own ${t} LINK_LIBRARIES)
      list(APPEND libs ${own})
    endif()
    foreach(lib IN LISTS libs)
      # $<LINK_ONLY:x> and other generator expressions: keep the names inside.
      string(REGEX REPLACE "\\$<[A-Za-z_]+:" "" lib "${lib}")
      string(REPLACE ">" "" lib "${lib}")
      string(REPLACE "," ";" parts "${lib}")
      foreach(p IN LISTS parts)
        if(p AND TARGET ${p})
          get_target_property(aliased ${p} ALIASED_TARGET)
          if(aliased)
            list(APPEND todo ${aliased})
          endif()
          list(APPEND todo ${p})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Engine sources that include a header of a widget module by its module path.
function(_kovra_check_engine_includes engine)
  get_target_property(sources ${engine} SOURCES)
  get_target_property(dir ${engine} SOURCE_DIR)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    if(NOT EXISTS "${src}")
      continue()
    endif()
    file(STRINGS "${src}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|QtOpenGLWidgets)/")
    if(hits)
      list(GET hits 0 first)
      string(STRIP "${first}" first)
      message(FATAL_ERROR "${src} (engine library ${engine}) has ${first}: engine sources include no widget "
                          "header. Move that code into the subsystem's screens/ library.")
    endif()
  endforeach()
endfunction()

function(kovra_check_engine_libraries)
  get_property(engines GLOBAL PROPERTY KOVRA_ENGINE_TARGETS)
  get_property(screens GLOBAL PROPERTY KOVRA_SCREENS_TARGETS)
  foreach(engine IN LISTS engines)
    _kovra_check_engine_includes(${engine})
    _kovra_link_closure(${engine} closure)
    foreach(t IN LISTS closure)
      if(t IN_LIST KOVRA_WIDGET_TARGETS OR t IN_LIST screens)
        message(FATAL_ERROR "The engine library ${engine} links ${t}: engine libraries stay free of widgets. "
                            "Move the code that needs ${t} into the subsystem's screens/ library.")
      endif()
    endforeach()
  endforeach()
endfunction()

# Checked once every folder has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kovra_check_engine_libraries)
