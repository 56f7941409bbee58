/*
 * Orvalink agents: the process's main agent (calls prefixed orv_) and further
 * agents of the same process (orvagent_), their definitions (inputs, outputs,
 * parameters, services), values, observers, mappings, splits and service
 * calls.
 *
 * Include <orvalink.h>, not this file. The contracts stated at the top of
 * orvalink.h (results, threads, ownership of returned strings) hold here:
 * - every call may be made from any thread, before or after the node starts;
 * - observers and service callbacks run on the library's thread;
 * - a returned char* is the caller's to free() (NULL when there is nothing).
 *
 * The main agent comes into being with the first call of this file (programs
 * call orv_agent_set_name before starting); a process that makes none takes
 * part in the bus as a peer without agent.
 *
 * Values. A STRING value handed to an observer is zero-terminated and its size
 * counts the terminating zero; an IMPULSION has no value (NULL, 0); INTEGER is
 * an int, DOUBLE a double, BOOL a bool, DATA raw bytes. Writing a value of
 * another type converts it to the IO's type (text "12" to INTEGER 12, text
 * "true" or "1" to BOOL true, hexadecimal text to DATA bytes, ...).
 */
#ifndef ORVALINK_AGENT_H
#define ORVALINK_AGENT_H

#ifndef ORVALINK_H
#error "include <orvalink.h> instead of orvalink_agent.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Value types. The numbers are part of the wire and of the editor's files. */
typedef enum {
    ORV_UNKNOWN_T = 0, /* no fixed type: an input of this type takes any value */
    ORV_INTEGER_T = 1,
    ORV_DOUBLE_T = 2,
    ORV_STRING_T = 3,
    ORV_BOOL_T = 4,
    ORV_IMPULSION_T = 5,
    ORV_DATA_T = 6
} orv_io_value_type_t;

/* Kinds of IO; parameters are the "attributes" of the definition JSON. */
typedef enum {
    ORV_INPUT_T = 1,
    ORV_OUTPUT_T = 2,
    ORV_PARAMETER_T = 3
} orv_io_type_t;

/* Decodes hexadecimal text ("0aff") into bytes. Returns a malloc'ed buffer of
 * strlen(text) / 2 bytes (an odd last digit is left out), or NULL when that is
 * no byte at all or the text holds a character that is not a hexadecimal
 * digit. */
ORVALINK_EXPORT uint8_t *model_string_to_bytes(const char *text);

/* ------------------------------------------------------------------------
 * Service arguments
 * --------------------------------------------------------------------- */

/* One argument of a service call: a singly linked list, in call order. In a
 * service callback the list, its names and values stay the library's and are
 * valid during the call only. */
typedef struct orv_service_arg {
    char *name;                  /* declared name, NULL in lists built by callers */
    orv_io_value_type_t type;
    union {
        bool b;
        int i;
        double d;
        char *c;                 /* STRING: zero-terminated UTF-8 */
        void *data;              /* DATA */
    };
    size_t size;                 /* bytes of the value (STRING: with its zero) */
    struct orv_service_arg *next;
} orv_service_arg_t;

/* Append one value to *list (a NULL *list starts a new list). NULL list
 * pointers are ignored. */
ORVALINK_EXPORT void orv_service_args_add_int(orv_service_arg_t **list, int value);
ORVALINK_EXPORT void orv_service_args_add_bool(orv_service_arg_t **list, bool value);
ORVALINK_EXPORT void orv_service_args_add_double(orv_service_arg_t **list, double value);
ORVALINK_EXPORT void orv_service_args_add_string(orv_service_arg_t **list, const char *value);
ORVALINK_EXPORT void orv_service_args_add_data(orv_service_arg_t **list, const void *value, size_t size);
/* Frees the whole list and sets *list to NULL; NULL and an empty list are
 * accepted. */
ORVALINK_EXPORT void orv_service_args_destroy(orv_service_arg_t **list);

/* ------------------------------------------------------------------------
 * Callbacks of the main agent
 * --------------------------------------------------------------------- */

typedef void (*orv_io_fn)(orv_io_type_t io_type, const char *name, orv_io_value_type_t value_type,
                          void *value, size_t value_size, void *my_data);

/* `token` is the caller's token (NULL when it gave none); answer a call by
 * calling the reply on caller_agent_uuid with the same token. */
typedef void (*orv_service_fn)(const char *caller_agent_name, const char *caller_agent_uuid,
                               const char *service_name, orv_service_arg_t *first_argument,
                               size_t args_nb, const char *token, void *my_data);

/* ------------------------------------------------------------------------
 * Main agent: identity and flags
 * --------------------------------------------------------------------- */

/* Blanks in the name become "_". The name is also the peer name others see
 * in ENTER (from the next start); peers see a started agent that is renamed
 * exit and come back under its new name. -1 for an empty name. */
ORVALINK_EXPORT orv_result_t orv_agent_set_name(const char *name);
ORVALINK_EXPORT char *orv_agent_name(void);
ORVALINK_EXPORT void orv_agent_set_family(const char *family);
ORVALINK_EXPORT char *orv_agent_family(void);
/* 32 upper-case hexadecimal digits, fixed for the life of the process. */
ORVALINK_EXPORT char *orv_agent_uuid(void);
/* A free text shown by editors ("STATE"). */
ORVALINK_EXPORT void orv_agent_set_state(const char *state);
ORVALINK_EXPORT char *orv_agent_state(void);
/* A muted agent publishes no output value. */
ORVALINK_EXPORT void orv_agent_mute(void);
ORVALINK_EXPORT void orv_agent_unmute(void);
ORVALINK_EXPORT bool orv_agent_is_muted(void);
/* Frozen agents of the process neither publish outputs nor take inputs. */
ORVALINK_EXPORT void orv_freeze(void);
ORVALINK_EXPORT void orv_unfreeze(void);
ORVALINK_EXPORT bool orv_is_frozen(void);
/* Calls of services this agent does not define are logged as warnings,
 * unless turned off here. */
ORVALINK_EXPORT void orv_log_no_warning_if_undefined_service(bool no_warning);

/* ------------------------------------------------------------------------
 * Main agent: definition
 * --------------------------------------------------------------------- */

ORVALINK_EXPORT void orv_definition_set_description(const char *description);
ORVALINK_EXPORT void orv_definition_set_version(const char *version);
ORVALINK_EXPORT char *orv_definition_version(void);
/* Replaces the IOs and services by those of a definition JSON document
 * ({"definition": {...}} or the inner object). Callbacks of IOs and services
 * that keep their name and type are kept. -1 when the text is not a valid
 * definition; the definition is then unchanged. */
ORVALINK_EXPORT orv_result_t orv_definition_load_str(const char *json);
ORVALINK_EXPORT orv_result_t orv_definition_load_file(const char *file_path);
/* The definition as peers receive it: {"definition": {...}}. */
ORVALINK_EXPORT char *orv_definition_json(void);
/* Where "SAVE_DEFINITION_TO_PATH" from an editor writes the definition. */
ORVALINK_EXPORT void orv_definition_set_path(const char *file_path);
ORVALINK_EXPORT orv_result_t orv_definition_save(void);

/* Creation fails (-1) when an IO of the same kind and name exists. `value`
 * may be NULL. Parameters cannot be IMPULSION. */
ORVALINK_EXPORT orv_result_t orv_input_create(const char *name, orv_io_value_type_t type, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orv_output_create(const char *name, orv_io_value_type_t type, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orv_parameter_create(const char *name, orv_io_value_type_t type, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orv_input_remove(const char *name);
ORVALINK_EXPORT orv_result_t orv_output_remove(const char *name);
ORVALINK_EXPORT orv_result_t orv_parameter_remove(const char *name);
ORVALINK_EXPORT bool orv_input_exists(const char *name);
ORVALINK_EXPORT bool orv_output_exists(const char *name);
ORVALINK_EXPORT bool orv_parameter_exists(const char *name);
/* ORV_UNKNOWN_T when there is no such IO. */
ORVALINK_EXPORT orv_io_value_type_t orv_input_type(const char *name);
ORVALINK_EXPORT orv_io_value_type_t orv_output_type(const char *name);
ORVALINK_EXPORT orv_io_value_type_t orv_parameter_type(const char *name);

/* Writing an input calls its observers; writing an output publishes the value
 * to the mapped inputs (unless muted or frozen) and calls its observers. */
ORVALINK_EXPORT orv_result_t orv_input_set_bool(const char *name, bool value);
ORVALINK_EXPORT orv_result_t orv_input_set_int(const char *name, int value);
ORVALINK_EXPORT orv_result_t orv_input_set_double(const char *name, double value);
ORVALINK_EXPORT orv_result_t orv_input_set_string(const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orv_input_set_impulsion(const char *name);
ORVALINK_EXPORT orv_result_t orv_input_set_data(const char *name, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orv_output_set_bool(const char *name, bool value);
ORVALINK_EXPORT orv_result_t orv_output_set_int(const char *name, int value);
ORVALINK_EXPORT orv_result_t orv_output_set_double(const char *name, double value);
ORVALINK_EXPORT orv_result_t orv_output_set_string(const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orv_output_set_impulsion(const char *name);
ORVALINK_EXPORT orv_result_t orv_output_set_data(const char *name, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orv_parameter_set_bool(const char *name, bool value);
ORVALINK_EXPORT orv_result_t orv_parameter_set_int(const char *name, int value);
ORVALINK_EXPORT orv_result_t orv_parameter_set_double(const char *name, double value);
ORVALINK_EXPORT orv_result_t orv_parameter_set_string(const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orv_parameter_set_data(const char *name, void *value, size_t size);

/* Current values converted to the asked type (0, false, NULL when the IO does
 * not exist). *_data returns a malloc'ed copy in *data. */
ORVALINK_EXPORT bool orv_input_bool(const char *name);
ORVALINK_EXPORT int orv_input_int(const char *name);
ORVALINK_EXPORT double orv_input_double(const char *name);
ORVALINK_EXPORT char *orv_input_string(const char *name);
ORVALINK_EXPORT orv_result_t orv_input_data(const char *name, void **data, size_t *size);
ORVALINK_EXPORT bool orv_output_bool(const char *name);
ORVALINK_EXPORT int orv_output_int(const char *name);
ORVALINK_EXPORT double orv_output_double(const char *name);
ORVALINK_EXPORT char *orv_output_string(const char *name);
ORVALINK_EXPORT orv_result_t orv_output_data(const char *name, void **data, size_t *size);
ORVALINK_EXPORT bool orv_parameter_bool(const char *name);
ORVALINK_EXPORT int orv_parameter_int(const char *name);
ORVALINK_EXPORT double orv_parameter_double(const char *name);
ORVALINK_EXPORT char *orv_parameter_string(const char *name);
ORVALINK_EXPORT orv_result_t orv_parameter_data(const char *name, void **data, size_t *size);

/* Observers are called after each write, in registration order. -1 when the
 * IO does not exist. */
ORVALINK_EXPORT orv_result_t orv_observe_input(const char *name, orv_io_fn cb, void *my_data);
ORVALINK_EXPORT orv_result_t orv_observe_output(const char *name, orv_io_fn cb, void *my_data);
ORVALINK_EXPORT orv_result_t orv_observe_parameter(const char *name, orv_io_fn cb, void *my_data);

ORVALINK_EXPORT void orv_output_mute(const char *name);
ORVALINK_EXPORT void orv_output_unmute(const char *name);
ORVALINK_EXPORT bool orv_output_is_muted(const char *name);

/* ------------------------------------------------------------------------
 * Main agent: mappings and splits
 * --------------------------------------------------------------------- */

/* The values that the agent(s) named `agent_name` (a name, or a uuid) write
 * on `output_name` reach our input `input_name`. The input need not exist
 * yet: the process meets every peer from then on, so that the source learns
 * of the mapping wherever it runs. -1 for empty names or when the same
 * mapping exists. */
ORVALINK_EXPORT orv_result_t orv_mapping_add(const char *input_name, const char *agent_name, const char *output_name);
ORVALINK_EXPORT orv_result_t orv_mapping_remove_with_name(const char *input_name, const char *agent_name,
                                                          const char *output_name);
ORVALINK_EXPORT void orv_mapping_clear(void);
ORVALINK_EXPORT size_t orv_mapping_count(void);
/* The mappings and splits as peers receive them: {"mappings": [...],
 * "splits": [...]}. */
ORVALINK_EXPORT char *orv_mapping_json(void);
/* Where "SAVE_MAPPING_TO_PATH" from an editor writes the mappings. */
ORVALINK_EXPORT void orv_mapping_set_path(const char *file_path);
ORVALINK_EXPORT orv_result_t orv_mapping_save(void);

/* A split shares the values of an output among all the inputs split on it:
 * each value goes to one of them, in turn. */
ORVALINK_EXPORT orv_result_t orv_split_add(const char *input_name, const char *agent_name, const char *output_name);
ORVALINK_EXPORT orv_result_t orv_split_remove_with_name(const char *input_name, const char *agent_name,
                                                        const char *output_name);
ORVALINK_EXPORT size_t orv_split_count(void);

/* ------------------------------------------------------------------------
 * Main agent: services
 * --------------------------------------------------------------------- */

/* -1 when a service of that name exists or the name is empty. */
ORVALINK_EXPORT orv_result_t orv_service_init(const char *service_name, orv_service_fn cb, void *my_data);
ORVALINK_EXPORT orv_result_t orv_service_remove(const char *service_name);
ORVALINK_EXPORT orv_result_t orv_service_arg_add(const char *service_name, const char *arg_name,
                                                 orv_io_value_type_t type);
ORVALINK_EXPORT orv_result_t orv_service_reply_add(const char *service_name, const char *reply_name);
ORVALINK_EXPORT orv_result_t orv_service_reply_arg_add(const char *service_name, const char *reply_name,
                                                       const char *arg_name, orv_io_value_type_t type);
ORVALINK_EXPORT bool orv_service_exists(const char *service_name);

/* Calls `service_name` on every agent named `agent_name_or_uuid` (a name or
 * an agent uuid), in this process or another. Takes the list: *list is
 * destroyed and set to NULL in every case (list may be NULL for a call without
 * arguments). When the callee's definition declares the service, the values
 * are converted to the declared argument types. -1 when no such agent is known
 * (agents of other processes are known while the node runs, once they
 * announced themselves; a process that has not met every peer yet meets them
 * when it first calls an agent by name, that call reaching the agents it knew,
 * see orv_start_with_device) or the arguments do not match the callee's
 * declaration; nothing is sent then. */
ORVALINK_EXPORT orv_result_t orv_service_call(const char *agent_name_or_uuid, const char *service_name,
                                              orv_service_arg_t **list, const char *token);

/* ------------------------------------------------------------------------
 * Further agents of the process
 * --------------------------------------------------------------------- */

typedef struct orvagent_t orvagent_t;

typedef void (*orvagent_io_fn)(orvagent_t *agent, orv_io_type_t io_type, const char *name,
                               orv_io_value_type_t value_type, void *value, size_t value_size,
                               void *my_data);
typedef void (*orvagent_service_fn)(orvagent_t *agent, const char *caller_agent_name,
                                    const char *caller_agent_uuid, const char *service_name,
                                    orv_service_arg_t *first_argument, size_t args_nb,
                                    const char *token, void *my_data);

/* A deactivated agent is invisible to peers until activated (by the program
 * or by an editor's "START_AGENT"). NULL for an empty name. */
ORVALINK_EXPORT orvagent_t *orvagent_new(const char *name, bool activated);
/* Deactivates and frees the agent; *agent becomes NULL. NULL is accepted.
 * Must not be called from one of the agent's own callbacks. */
ORVALINK_EXPORT void orvagent_destroy(orvagent_t **agent);
ORVALINK_EXPORT orv_result_t orvagent_activate(orvagent_t *agent);
ORVALINK_EXPORT orv_result_t orvagent_deactivate(orvagent_t *agent);
ORVALINK_EXPORT bool orvagent_is_activated(orvagent_t *agent);

ORVALINK_EXPORT orv_result_t orvagent_set_name(orvagent_t *agent, const char *name);
ORVALINK_EXPORT char *orvagent_name(orvagent_t *agent);
ORVALINK_EXPORT void orvagent_set_family(orvagent_t *agent, const char *family);
ORVALINK_EXPORT char *orvagent_family(orvagent_t *agent);
ORVALINK_EXPORT char *orvagent_uuid(orvagent_t *agent);
ORVALINK_EXPORT void orvagent_set_state(orvagent_t *agent, const char *state);
ORVALINK_EXPORT void orvagent_mute(orvagent_t *agent);
ORVALINK_EXPORT void orvagent_unmute(orvagent_t *agent);
ORVALINK_EXPORT bool orvagent_is_muted(orvagent_t *agent);

ORVALINK_EXPORT void orvagent_definition_set_description(orvagent_t *agent, const char *description);
ORVALINK_EXPORT void orvagent_definition_set_version(orvagent_t *agent, const char *version);
ORVALINK_EXPORT orv_result_t orvagent_definition_load_str(orvagent_t *agent, const char *json);
ORVALINK_EXPORT orv_result_t orvagent_definition_load_file(orvagent_t *agent, const char *file_path);
ORVALINK_EXPORT char *orvagent_definition_json(orvagent_t *agent);

ORVALINK_EXPORT orv_result_t orvagent_input_create(orvagent_t *agent, const char *name, orv_io_value_type_t type,
                                                   void *value, size_t size);
ORVALINK_EXPORT orv_result_t orvagent_output_create(orvagent_t *agent, const char *name, orv_io_value_type_t type,
                                                    void *value, size_t size);
ORVALINK_EXPORT orv_result_t orvagent_parameter_create(orvagent_t *agent, const char *name,
                                                       orv_io_value_type_t type, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orvagent_input_remove(orvagent_t *agent, const char *name);
ORVALINK_EXPORT orv_result_t orvagent_output_remove(orvagent_t *agent, const char *name);
ORVALINK_EXPORT orv_result_t orvagent_parameter_remove(orvagent_t *agent, const char *name);

ORVALINK_EXPORT orv_result_t orvagent_input_set_bool(orvagent_t *agent, const char *name, bool value);
ORVALINK_EXPORT orv_result_t orvagent_input_set_int(orvagent_t *agent, const char *name, int value);
ORVALINK_EXPORT orv_result_t orvagent_input_set_double(orvagent_t *agent, const char *name, double value);
ORVALINK_EXPORT orv_result_t orvagent_input_set_string(orvagent_t *agent, const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orvagent_input_set_impulsion(orvagent_t *agent, const char *name);
ORVALINK_EXPORT orv_result_t orvagent_input_set_data(orvagent_t *agent, const char *name, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orvagent_output_set_bool(orvagent_t *agent, const char *name, bool value);
ORVALINK_EXPORT orv_result_t orvagent_output_set_int(orvagent_t *agent, const char *name, int value);
ORVALINK_EXPORT orv_result_t orvagent_output_set_double(orvagent_t *agent, const char *name, double value);
ORVALINK_EXPORT orv_result_t orvagent_output_set_string(orvagent_t *agent, const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orvagent_output_set_impulsion(orvagent_t *agent, const char *name);
ORVALINK_EXPORT orv_result_t orvagent_output_set_data(orvagent_t *agent, const char *name, void *value, size_t size);
ORVALINK_EXPORT orv_result_t orvagent_parameter_set_bool(orvagent_t *agent, const char *name, bool value);
ORVALINK_EXPORT orv_result_t orvagent_parameter_set_int(orvagent_t *agent, const char *name, int value);
ORVALINK_EXPORT orv_result_t orvagent_parameter_set_double(orvagent_t *agent, const char *name, double value);
ORVALINK_EXPORT orv_result_t orvagent_parameter_set_string(orvagent_t *agent, const char *name, const char *value);
ORVALINK_EXPORT orv_result_t orvagent_parameter_set_data(orvagent_t *agent, const char *name, void *value,
                                                         size_t size);

ORVALINK_EXPORT int orvagent_input_int(orvagent_t *agent, const char *name);
ORVALINK_EXPORT double orvagent_input_double(orvagent_t *agent, const char *name);
ORVALINK_EXPORT bool orvagent_input_bool(orvagent_t *agent, const char *name);
ORVALINK_EXPORT char *orvagent_input_string(orvagent_t *agent, const char *name);
ORVALINK_EXPORT int orvagent_output_int(orvagent_t *agent, const char *name);
ORVALINK_EXPORT double orvagent_output_double(orvagent_t *agent, const char *name);
ORVALINK_EXPORT bool orvagent_output_bool(orvagent_t *agent, const char *name);
ORVALINK_EXPORT char *orvagent_output_string(orvagent_t *agent, const char *name);

ORVALINK_EXPORT orv_result_t orvagent_observe_input(orvagent_t *agent, const char *name, orvagent_io_fn cb,
                                                    void *my_data);
ORVALINK_EXPORT orv_result_t orvagent_observe_output(orvagent_t *agent, const char *name, orvagent_io_fn cb,
                                                     void *my_data);
ORVALINK_EXPORT orv_result_t orvagent_observe_parameter(orvagent_t *agent, const char *name, orvagent_io_fn cb,
                                                        void *my_data);

ORVALINK_EXPORT orv_result_t orvagent_mapping_add(orvagent_t *agent, const char *input_name,
                                                  const char *agent_name, const char *output_name);
ORVALINK_EXPORT orv_result_t orvagent_mapping_remove_with_name(orvagent_t *agent, const char *input_name,
                                                               const char *agent_name, const char *output_name);
ORVALINK_EXPORT orv_result_t orvagent_split_add(orvagent_t *agent, const char *input_name,
                                                const char *agent_name, const char *output_name);
ORVALINK_EXPORT orv_result_t orvagent_split_remove_with_name(orvagent_t *agent, const char *input_name,
                                                             const char *agent_name, const char *output_name);

ORVALINK_EXPORT orv_result_t orvagent_service_init(orvagent_t *agent, const char *service_name,
                                                   orvagent_service_fn cb, void *my_data);
ORVALINK_EXPORT orv_result_t orvagent_service_remove(orvagent_t *agent, const char *service_name);
ORVALINK_EXPORT orv_result_t orvagent_service_arg_add(orvagent_t *agent, const char *service_name,
                                                      const char *arg_name, orv_io_value_type_t type);
ORVALINK_EXPORT orv_result_t orvagent_service_reply_add(orvagent_t *agent, const char *service_name,
                                                        const char *reply_name);
ORVALINK_EXPORT orv_result_t orvagent_service_reply_arg_add(orvagent_t *agent, const char *service_name,
                                                            const char *reply_name, const char *arg_name,
                                                            orv_io_value_type_t type);
/* As orv_service_call, with `agent` as the caller. */
ORVALINK_EXPORT orv_result_t orvagent_service_call(orvagent_t *agent, const char *agent_name_or_uuid,
                                                   const char *service_name, orv_service_arg_t **list,
                                                   const char *token);

#ifdef __cplusplus
}
#endif

#endif /* ORVALINK_AGENT_H */
