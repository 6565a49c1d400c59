/* Create sequence... */
CREATE SEQUENCE `s_new` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;


/* Drop sequence... */
DROP SEQUENCE `s_free`;

/* WARNING:
The compare leaves out tables, and the defaults of t.id, u.id take sequence s_used; the sequence stays, as those tables could not be used without it. */

