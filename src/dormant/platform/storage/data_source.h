#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "dormant/platform/storage/serializers.h"
#include "framework/type_id.h"

// Typed data models, each loaded from and saved to one data source: a file (with a temporary and a backup
// sibling that keep a previous copy readable when a save is interrupted) or one entry of a key-value store.
namespace platform {

enum class StorageScope : std::int32_t { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };
BOOST_DESCRIBE_ENUM(StorageScope, Undefined, Roaming, Local, Cache)

enum class DataSourceFileKind : std::int32_t { Actual = 0, Backup = 1, Temp = 2 };
BOOST_DESCRIBE_ENUM(DataSourceFileKind, Actual, Backup, Temp)

enum class DataSourceBackupMode : std::int32_t { Disabled = 0, KeepPreviousCopy = 1 };
BOOST_DESCRIBE_ENUM(DataSourceBackupMode, Disabled, KeepPreviousCopy)

// Opening, reading or writing a stored file failed.
// clang-format off
struct StorageIoError : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

class IDataSource;
class IFileSystemStorage;
class IKeyValueStorage;

// The base of every stored model. A model type is a described record with a default constructor.
class DataModel {
public:
    virtual ~DataModel() = default;

    // The source it was loaded through, or null.
    IDataSource* DataSource() const { return dataSource; }
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}
    // Closes its source with saving, if it has one.
    virtual void Close();
    // False without a source.
    bool Save();

private:
    friend class DataSourceBase;

    IDataSource* dataSource = nullptr;
};

// What a source needs to know of its model type.
struct DataModelType {
    std::type_index type = typeid(void);
    std::string name;      // Without namespaces.
    std::string fullName;  // With them.
    SerializedType serialized;
    std::unique_ptr<DataModel> (*create)() = nullptr;
    void* (*address)(DataModel& model) = nullptr;
    bool (*isInstance)(const DataModel& model) = nullptr;
    // The typed sources, for code that knows the type only at run time.
    std::shared_ptr<IDataSource> (*makeFileSource)(const std::string& identifier, const std::string& path,
                                                   std::shared_ptr<IFileSystemStorage> storage,
                                                   std::shared_ptr<ISerializer> serializer,
                                                   StorageScope scope,
                                                   DataSourceBackupMode backupMode) = nullptr;
    std::shared_ptr<IDataSource> (*makeKeySource)(const std::string& identifier, const std::string& key,
                                                  std::shared_ptr<IKeyValueStorage> storage,
                                                  std::shared_ptr<ISerializer> serializer) = nullptr;

    template <class T>
    static DataModelType Of();
};

// Where one model is loaded from and saved to.
class IDataSource {
public:
    virtual ~IDataSource() = default;
    virtual const std::string& Identifier() const = 0;
    // The loaded model, or null.
    virtual DataModel* GetDataModel() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsExists() = 0;
    virtual void Load() = 0;
    virtual bool Save() = 0;
    virtual void Delete() = 0;
    virtual void Close(bool save) = 0;
    // For the log and the cast errors.
    virtual std::string FullTypeName() const = 0;
};

// A source of models of type T.
template <class T>
class IDataSourceOf : public virtual IDataSource {
public:
    T* Model() const { return static_cast<T*>(GetDataModel()); }
};

// Loading, saving and closing, whatever the bytes live in.
class DataSourceBase : public virtual IDataSource {
public:
    const std::string& Identifier() const override { return identifier; }
    DataModel* GetDataModel() const override { return dataModel.get(); }
    bool IsLoaded() const override { return dataModel != nullptr; }
    // A missing or unreadable store gives a fresh model. Throws std::logic_error for a stored model of
    // another type.
    void Load() override;
    // False when nothing is loaded.
    bool Save() override;
    void Close(bool save) override;

protected:
    // An empty identifier becomes the model type's name.
    DataSourceBase(DataModelType modelType, const std::string& identifier);

    // Null when nothing (readable) is stored.
    virtual std::unique_ptr<DataModel> LoadDataModel() = 0;
    virtual bool SaveDataModel(DataModel& model) = 0;

    std::unique_ptr<DataModel> ReadModel(std::istream& stream, const ISerializer& serializer) const;
    std::unique_ptr<DataModel> ReadModel(std::string_view text, const ISerializer& serializer) const;

    DataModelType modelType;

private:
    std::string identifier;
    std::unique_ptr<DataModel> dataModel;
};

// Files by path, whatever holds them.
class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Created or truncated. Throws StorageIoError.
    virtual std::unique_ptr<std::ostream> CreateFile(const std::string& path) = 0;
    // Throws StorageIoError.
    virtual std::unique_ptr<std::istream> OpenFile(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    // Both refuse an existing destination.
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

// Files that also live in folders.
class IHierarchicalFileSystemStorage : public IFileSystemStorage {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual void DeleteDirectory(const std::string& path) = 0;
};

// The device's file system, with the roots of the current application host's storage service.
class CommonFileSystemStorage final : public IHierarchicalFileSystemStorage {
public:
    // Throws std::logic_error without a current host.
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<std::ostream> CreateFile(const std::string& path) override;
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

// Texts by key, whatever holds them.
class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual bool ContainsKey(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual bool TryGetValue(const std::string& key, std::string& value) = 0;
    virtual void Save() = 0;
    virtual std::string Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

// The engine's preference store; an absent key reads as empty text.
class PlayerPrefsStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    void Save() override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

// Itself the storage; reading an absent key throws std::out_of_range.
class InMemoryKeyValueStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override { return values.contains(key); }
    bool Remove(const std::string& key) override { return values.erase(key) > 0; }
    bool TryGetValue(const std::string& key, std::string& value) override;
    void Save() override {}
    std::string Get(const std::string& key) override { return values.at(key); }
    void Set(const std::string& key, const std::string& value) override { values[key] = value; }

private:
    std::map<std::string, std::string> values;
};

// A source that keeps its model in a file of a storage scope, with the temporary and backup siblings that its
// backup mode asks for.
class FileSystemDataSourceBase : public DataSourceBase {
public:
    const std::string& Path() const { return path; }
    StorageScope Scope() const { return scope; }
    DataSourceBackupMode BackupMode() const { return backupMode; }

    // Throws std::logic_error for another kind or mode.
    std::string GetAbsolutePath(DataSourceFileKind kind);
    bool Exists(DataSourceFileKind kind);
    void Delete(DataSourceFileKind kind);

    bool IsExists() override;
    void Delete() override;
    std::string FullTypeName() const override {
        return "platform::FileSystemDataSource<" + modelType.fullName + ">";
    }

protected:
    // Throws std::invalid_argument naming "path" (also for a path within a scope that leads out of the
    // scope's folder), "storage" or "serializer".
    FileSystemDataSourceBase(DataModelType modelType, const std::string& identifier, const std::string& path,
                             std::shared_ptr<IFileSystemStorage> storage,
                             std::shared_ptr<ISerializer> serializer, StorageScope scope,
                             DataSourceBackupMode backupMode);

    std::unique_ptr<DataModel> LoadDataModel() override;
    bool SaveDataModel(DataModel& model) override;
    // Read and converted, with OnAfterLoad run, but not attached.
    std::unique_ptr<DataModel> PeekModel(DataSourceFileKind kind);

private:
    const std::string& ActualPath();
    std::unique_ptr<DataModel> ReadFile(const std::string& file);
    bool WriteFile(const std::string& file, DataModel& model);

    std::string path;
    StorageScope scope;
    DataSourceBackupMode backupMode;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IFileSystemStorage> storage;
    std::string absolutePath;
};

// A file source of models of type T.
template <class T>
class FileSystemDataSource final : public FileSystemDataSourceBase, public IDataSourceOf<T> {
public:
    FileSystemDataSource(const std::string& identifier, const std::string& path,
                         std::shared_ptr<IFileSystemStorage> storage, std::shared_ptr<ISerializer> serializer,
                         StorageScope scope = StorageScope::Roaming,
                         DataSourceBackupMode backupMode = DataSourceBackupMode::KeepPreviousCopy)
        : FileSystemDataSourceBase(DataModelType::Of<T>(), identifier, path, std::move(storage),
                                   std::move(serializer), scope, backupMode) {}

    std::unique_ptr<T> Peek(DataSourceFileKind kind) {
        return std::unique_ptr<T>(static_cast<T*>(PeekModel(kind).release()));
    }
};

// A source that keeps its model as the text of one key.
class KeyValueDataSourceBase : public DataSourceBase {
public:
    const std::string& Key() const { return key; }

    bool IsExists() override { return storage->ContainsKey(key); }
    void Delete() override { storage->Remove(key); }
    std::string FullTypeName() const override {
        return "platform::KeyValueDataSource<" + modelType.fullName + ">";
    }

protected:
    // Throws std::invalid_argument naming "key", "storage" or "serializer".
    KeyValueDataSourceBase(DataModelType modelType, const std::string& identifier, const std::string& key,
                           std::shared_ptr<IKeyValueStorage> storage,
                           std::shared_ptr<ISerializer> serializer);

    std::unique_ptr<DataModel> LoadDataModel() override;
    bool SaveDataModel(DataModel& model) override;
    std::unique_ptr<DataModel> PeekModel();

private:
    std::string key;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IKeyValueStorage> storage;
};

// A key-value source of models of type T.
template <class T>
class KeyValueDataSource final : public KeyValueDataSourceBase, public IDataSourceOf<T> {
public:
    KeyValueDataSource(const std::string& identifier, const std::string& key,
                       std::shared_ptr<IKeyValueStorage> storage, std::shared_ptr<ISerializer> serializer)
        : KeyValueDataSourceBase(DataModelType::Of<T>(), identifier, key, std::move(storage),
                                 std::move(serializer)) {}

    std::unique_ptr<T> Peek() { return std::unique_ptr<T>(static_cast<T*>(PeekModel().release())); }
};

// The default names of a model type's source, and the check of a loaded model's type.
class DataSourceUtilities {
public:
    template <class T>
    static std::string GetIdentifierFromType() {
        return framework::TypeId::Of<T>().ShortName();
    }
    static std::string GetPathFromIdentifier(const std::string& identifier) { return identifier + ".dat"; }
    // Null for null; throws std::logic_error for a model of another type.
    static std::unique_ptr<DataModel> ConvertToDataModel(std::unique_ptr<DataModel> data,
                                                         const DataModelType& type);
};

template <class T>
DataModelType DataModelType::Of() {
    return {
        typeid(T),
        framework::TypeId::Of<T>().ShortName(),
        framework::TypeId::Of<T>().DisplayName(),
        SerializedType::Of<T>(),
        [] { return std::unique_ptr<DataModel>(std::make_unique<T>()); },
        [](DataModel& model) -> void* { return static_cast<T*>(&model); },
        [](const DataModel& model) { return dynamic_cast<const T*>(&model) != nullptr; },
        [](const std::string& identifier, const std::string& path,
           std::shared_ptr<IFileSystemStorage> storage, std::shared_ptr<ISerializer> serializer,
           StorageScope scope, DataSourceBackupMode backupMode) -> std::shared_ptr<IDataSource> {
            return std::make_shared<FileSystemDataSource<T>>(identifier, path, std::move(storage),
                                                             std::move(serializer), scope, backupMode);
        },
        [](const std::string& identifier, const std::string& key, std::shared_ptr<IKeyValueStorage> storage,
           std::shared_ptr<ISerializer> serializer) -> std::shared_ptr<IDataSource> {
            return std::make_shared<KeyValueDataSource<T>>(identifier, key, std::move(storage),
                                                           std::move(serializer));
        }};
}

}  // namespace platform
