/* Create sequence... */
CREATE SEQUENCE `s_new` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;


/* Drop sequence... */
DROP SEQUENCE `s_free`;

/* WARNING:
The compare leaves out what takes sequence s_trg (trigger u_code); the sequence stays, as they could not work without it. */
/* WARNING:
The compare leaves out what takes sequence s_used (the default of t.id, the default of u.id); the sequence stays, as they could not work without it. */
/* WARNING:
The compare leaves out what takes sequence s_view (view v); the sequence stays, as they could not work without it. */

