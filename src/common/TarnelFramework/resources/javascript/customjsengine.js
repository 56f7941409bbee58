// Script API of snippets: console functions, timers and service calls that
// pass the line of their caller to the native objects.

function __callerLine() {
    // Frames read "name@file:line"; the line is the last field of the caller's frame.
    var frames = new Error().stack.split("\n");
    if (frames.length < 3)
        return -1;
    var fields = frames[2].split(":");
    var line = parseInt(fields[fields.length - 1], 10);
    return isNaN(line) ? -1 : line;
}

function debug(...args) { Console._debug(args, __callerLine()); }
function log(...args) { Console._log(args, __callerLine()); }
function info(...args) { Console._info(args, __callerLine()); }
function warn(...args) { Console._warn(args, __callerLine()); }
function error(...args) { Console._error(args, __callerLine()); }
function assert(condition, ...args) { Console._assert(condition, args, __callerLine()); }

Console.debug = debug;
Console.log = log;
Console.info = info;
Console.warn = warn;
Console.error = error;
Console.assert = assert;

function setTimeout(callback, delay, ...args) {
    return Utils._setTimeout(callback, delay === undefined ? 0 : delay, args, __callerLine());
}

function setInterval(callback, delay, ...args) {
    return Utils._setInterval(callback, delay === undefined ? 0 : delay, args, __callerLine());
}

Orv.callService = function(agentNameOrUuid, serviceName, ...args) {
    Orv._callService(agentNameOrUuid, serviceName, args, __callerLine());
};


// A native object whose methods take other objects, with those arguments
// checked first: a missing object (null, undefined or deleted) is reported at
// the caller's line and the call is not made. @p positions maps each such
// method's name to the indexes of its object arguments.
function __checkObjectArguments(object, name, positions) {
    return new Proxy(object, {
        get(target, key) {
            const value = target[key];
            if (typeof value !== "function" || !Object.prototype.hasOwnProperty.call(positions, key))
                return value;
            return function(...args) {
                if (!Utils._objectArgumentsGiven(name + "." + key, args, positions[key], __callerLine()))
                    return undefined;
                return value.apply(target, args);
            };
        }
    });
}
