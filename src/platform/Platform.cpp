// The platform stand-ins grow here; the library needs one source to exist.
namespace platform {}
