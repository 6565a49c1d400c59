/* WARNING:
w.padded moves from collation utf8mb4_nopad_bin to utf8mb4_bin, which may tell fewer values apart: rows it takes for equal (differing only in letter case, accents or trailing blanks) break the unique key uq_padded and stop the update. */
ALTER TABLE `w` MODIFY COLUMN `padded` VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;

/* WARNING:
w.word moves from collation utf8mb4_general_ci to utf8mb4_unicode_ci, which may tell fewer values apart: rows it takes for equal (differing only in letter case, accents or trailing blanks) break the unique key uq_word and stop the update. */
ALTER TABLE `w` MODIFY COLUMN `word` VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;

ALTER TABLE `w` MODIFY COLUMN `code` VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;


