# The programs a user runs, with the one line that says what each does: the man pages' NAME line
# and the Windows programs' file description.
set(flyover_summary "fly over an endless terrain, drawn in software")
set(flyover-gen_summary "generate a seamless terrain for flyover")
set(flyover-snapshot_summary "draw and time frames of flyover without a window")
set(flyover-import_summary "turn elevation data and pictures into a terrain for flyover")
