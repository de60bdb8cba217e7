# The help pages' table is written by helpgen before the help code compiles.
add_dependencies(q_${area} quorvin_help)
