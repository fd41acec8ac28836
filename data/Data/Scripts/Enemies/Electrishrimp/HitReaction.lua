-- Hit: it flinches upwards with a flick of its tail.
Enemy_ExecMove(0, -4, 0)
