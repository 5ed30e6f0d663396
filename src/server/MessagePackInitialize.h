#pragma once

// Makes the record type table part of the serializer's default options. Runs once at load,
// before any record is encoded or decoded; later calls do nothing.
class MessagePackInitialize {
public:
    static void Initialize();
    static bool IsInitialized();
};
