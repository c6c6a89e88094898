# Installs the menu entry; runs as part of the install script, once the prefix is known.
#
# The entry starts the program by its full path (Exec=), wherever the install put it: a desktop's
# PATH need not hold /usr/games, nor ~/.local/bin before the user logs in again.
#
# In: zubbo_program_dir (set by app/'s install rules), zubbo_desktop_template,
# zubbo_desktop_work_dir, zubbo_desktop_dir (relative to the prefix).

if(NOT DEFINED zubbo_program_dir)
    message(FATAL_ERROR "the program's install folder is not known: install the whole project")
endif()
set(program "${CMAKE_INSTALL_PREFIX}/${zubbo_program_dir}/zubbo")
if(NOT IS_ABSOLUTE "${program}")
    message(FATAL_ERROR "the install prefix must be an absolute path: ${CMAKE_INSTALL_PREFIX}")
endif()
if(program MATCHES "[\n\r]")
    message(FATAL_ERROR "a menu entry cannot start a program from a path with a line break")
endif()

# Exec= in the desktop entry's own quoting: a path with a character the format reserves goes in
# double quotes, where ", `, $ and \ take a backslash; the file's string escapes then double every
# backslash. A literal % is written %%.
set(zubbo_exec "${program}")
string(REPLACE "%" "%%" zubbo_exec "${zubbo_exec}")
if(zubbo_exec MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
    string(REPLACE [[\]] [[\\\\]] zubbo_exec "${zubbo_exec}")
    foreach(special [["]] [[`]] [[$]])
        string(REPLACE "${special}" "\\\\${special}" zubbo_exec "${zubbo_exec}")
    endforeach()
    set(zubbo_exec "\"${zubbo_exec}\"")
endif()

file(READ "${zubbo_desktop_template}" entry)
string(CONFIGURE "${entry}" entry @ONLY)
# A work folder per install destination, gone again afterwards: packages made side by side from
# one build folder must not write each other's entries.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(name "${zubbo_desktop_template}" NAME_WLE)
set(work_dir "${zubbo_desktop_work_dir}/${destination}")
file(WRITE "${work_dir}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${zubbo_desktop_dir}" TYPE FILE
    FILES "${work_dir}/${name}")
file(REMOVE_RECURSE "${work_dir}")
