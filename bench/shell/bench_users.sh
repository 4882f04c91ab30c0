# Sourced by the whole-process benchmarks after the rig: the users they start from.

# The first start makes the admin and a pupil, whose row leads to the lesson choice without a password; every
# later start ends on the user management. Needs the screen numbers of the first-time use and the user
# management as its two arguments.
make_admin_and_pupil() {
  local first_time_use=$1 user_management=$2
  rig_launch || return 1
  rig_wait_screen "$first_time_use" || return 1
  rig_first_use_admin
  rig_wait_screen "$user_management" || return 1
  rig_add_pupil
  rig_end_program
}
