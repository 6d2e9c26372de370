# Demo configuration beside the built program (filled in with the settings layer).
