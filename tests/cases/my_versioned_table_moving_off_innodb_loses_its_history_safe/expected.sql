SET @@system_versioning_alter_history = KEEP;

/* WARNING:
MariaDB moves no system-versioned table to or from InnoDB: h loses its versioning and gets it back around the new engine MyISAM, which deletes its history rows and starts its current rows at the time of the change. */
-- orvalis --safe: not run, the history rows of system-versioned table h are deleted for its move from InnoDB to MyISAM
-- ALTER TABLE `h` DROP SYSTEM VERSIONING;

-- orvalis --safe: not run, the history rows of system-versioned table h are deleted for its move from InnoDB to MyISAM
-- ALTER TABLE `h` ENGINE=MyISAM;

-- orvalis --safe: not run, the history rows of system-versioned table h are deleted for its move from InnoDB to MyISAM
-- ALTER TABLE `h` ADD SYSTEM VERSIONING;

ALTER TABLE `k` ENGINE=Aria;

ALTER TABLE `k` PAGE_CHECKSUM=1;

