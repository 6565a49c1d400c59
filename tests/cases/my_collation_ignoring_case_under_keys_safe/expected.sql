/* WARNING:
u.login moves from collation utf8mb4_bin to utf8mb4_general_ci, which may tell fewer values apart: rows it takes for equal (differing only in letter case, accents or trailing blanks) break the primary key and stop the update. */
-- orvalis --safe: not run, it changes the collation of u.login from utf8mb4_bin to utf8mb4_general_ci, which the primary key refuses for values it no longer tells apart
-- ALTER TABLE `u` MODIFY COLUMN `login` VARCHAR(20) NOT NULL;

/* WARNING:
u.mail moves from collation utf8mb4_bin to utf8mb4_unicode_ci, which may tell fewer values apart: rows it takes for equal (differing only in letter case, accents or trailing blanks) break the unique key uq_mail and stop the update. */
-- orvalis --safe: not run, it changes the collation of u.mail from utf8mb4_bin to utf8mb4_unicode_ci, which the unique key uq_mail refuses for values it no longer tells apart
-- ALTER TABLE `u` MODIFY COLUMN `mail` VARCHAR(50) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;

ALTER TABLE `u` MODIFY COLUMN `nick` VARCHAR(20);


